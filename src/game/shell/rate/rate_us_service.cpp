#include "game/shell/rate/rate_us_service.h"

#include "engine/core/log.h"
#include "framework/core/coroutine_handler.h"
#include "game/services/hidden_menu_settings.h"
#include "game/shell/boot/session_data.h"
#include "game/shell/rate/rate_us_eligibility_policy.h"
#include "game/shell/rate/rate_us_view.h"
#include "game/shell/rate/review_manager.h"
#include "game/shell/save/meta_records.h"
#include "game/shell/save/player_progress_service.h"

void RateUsService::Initialize(RateUsProgressData& progress, RateUsData& session,
                               engine::Ref<PlayerProgressService> saves) {
    progress_ = &progress;
    session_ = &session;
    saves_ = saves;
}

void RateUsService::Save() {
    if (saves_) saves_->Save();
}

void RateUsService::UseView(engine::Ref<RateUsView> view) {
    view_ = view;
    if (!view_) return;
    view_->OnStarSelected.Add(this, &RateUsService::OnStarSelected);
    view_->OnOkButtonPressed.Add(this, &RateUsService::OnOkPressed);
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
    Save();
    if (IsCanShowNativeRateUs(stars)) framework::CoroutineHandler::Start(RequestReview());
}

void RateUsService::OpenStorePage() {
    std::string page = HiddenMenuSettings::Load().store_page_url;
    if (page.empty()) return;  // no store page is set for this build
    engine::Log::Info("Open URL: {}", page);
}

namespace {
/// Logs what a step of the review flow reported; true when it failed, after which the store page opens instead.
bool Failed(const ReviewResult& result, const char* operation, const char* step) {
    engine::Log::Info("{} error: {}", operation, result.error);
    engine::Log::Info("{} IsDone: {}", operation, result.done);
    engine::Log::Info("{} IsSuccessful: {}", operation, result.successful);
    if (result.errorCode == 0) return false;
    engine::Log::Error("{} failed: {}", step, result.error);
    return true;
}
}  // namespace

engine::Routine RateUsService::RequestReview() {
    ReviewResult request;
    ReviewManagers::Get().RequestReviewFlow([&request](ReviewResult result) { request = result; });
    auto requested = [&request] { return request.done; };
    co_await engine::Until(requested);
    if (Failed(request, "RequestReviewFlow", "RequestReviewFlow")) {
        OpenStorePage();
        co_return;
    }
    ReviewResult launch;
    ReviewManagers::Get().LaunchReviewFlow([&launch](ReviewResult result) { launch = result; });
    auto launched = [&launch] { return launch.done; };
    co_await engine::Until(launched);
    if (Failed(launch, "launchFlowOperation", "LaunchReviewFlow")) OpenStorePage();
    // The store's review takes the player out of the game and back; this game shows no ad on such a return, so
    // there is no app-return ad to hold back here.
}
