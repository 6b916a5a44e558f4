/*
 * Connects the saved rating progress, the run's counter and the prompt window. Game events raise
 * the trigger counts, ShowInGameRateUs tests and spends them, and the window's star and OK events
 * lead to SubmitRating. Before Initialize the triggers count nothing and no prompt is shown.
 */
#include "game/shell/rate/rate_us_service.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/shell/boot/session_data.h"
#include "game/shell/rate/rate_us_eligibility_policy.h"
#include "game/shell/rate/rate_us_native_review_requester.h"
#include "game/shell/rate/rate_us_view.h"
#include "game/shell/save/meta_records.h"
#include "game/shell/save/player_progress_service.h"

void RateUsService::Initialize(RateUsProgressData& progress, RateUsData& session,
                               engine::Ref<PlayerProgressService> saves) {
    progress_ = &progress;
    session_ = &session;
    saves_ = saves;
    // A repeated call keeps the requester already added instead of adding a second one.
    if (!_nativeReviewRequester) _nativeReviewRequester = Owner().Add<RateUsNativeReviewRequester>();
}

void RateUsService::Save() {
    if (saves_) saves_->Save();
}

void RateUsService::UseView(engine::Ref<RateUsView> view) {
    view_ = view;
    if (!view_) return;
    view_->OnStarSelected.Add(this, &RateUsService::OnStarSelected);
    view_->OnOkButtonPressed.Add(this, &RateUsService::OnOkPressed);
    view_->OnHidden.Add(this, &RateUsService::OnViewHidden);
}

bool RateUsService::WouldShowInGame() const {
    return progress_ && RateUsEligibilityPolicy::WouldShowInGame(*progress_, *session_);
}

void RateUsService::ShowInGameRateUs() {
    if (!progress_ || !RateUsEligibilityPolicy::CanShowInGame(*progress_, *session_)) return;
    ++session_->SessionShowCounter;
    ++progress_->ShowsCounter;
    if (view_) view_->Show();
    progress_->ClearTriggerProgress();
    // Saved last, so that the raised show count and the cleared triggers are written together.
    Save();
}

void RateUsService::TriggerLevelStartEvent() {
    if (progress_) ++progress_->LevelStartTriggerCount;
}

void RateUsService::TriggerNewCarUnlockedEvent() {
    if (progress_) ++progress_->CarUnlockedTriggerCount;
}

bool RateUsService::IsCanShowNativeRateUs(int stars) { return RateUsEligibilityPolicy::CanRequestNativeReview(stars); }

void RateUsService::OnStarSelected(int stars) {
    // A high rating needs no OK: it goes straight on to the store's review.
    if (!IsCanShowNativeRateUs(stars)) return;
    SubmitRating(stars);
    if (view_) view_->Hide();
}

void RateUsService::OnOkPressed(int stars) { SubmitRating(stars); }

void RateUsService::SubmitRating(int stars) {
    engine::Log::Info("[RateUsService] SubmitRating: {}", stars);
    if (progress_) progress_->IsRateSubmitted = true;
    // The rating is saved before the review starts, since the review may take the player out of
    // the game.
    Save();
    if (IsCanShowNativeRateUs(stars) && _nativeReviewRequester) _nativeReviewRequester->RequestReview();
}
