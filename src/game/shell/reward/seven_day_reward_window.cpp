/*
 * Shows a player's progress through the daily reward ladder and passes their clicks on to the
 * SevenDayRewardService. The service holds the facts; the window keeps only a reference to it, the
 * last cooldown second it wrote and a flag that its buttons are wired. Initialize has to supply
 * the service before Refresh draws anything. Refresh then repaints cells, bar, buttons and hint
 * from the service, while OnFrame keeps the countdown moving between refreshes. Click handlers do
 * not repaint by themselves.
 */
#include "game/shell/reward/seven_day_reward_window.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "framework/localisation/localization_manager.h"
#include "game/services/game_analytics.h"
#include "game/shell/reward/seven_day_reward_service.h"

namespace {
void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}
// Switches the whole object that carries the component, so a button disappears together with
// everything under it. An unassigned reference is skipped, which lets a layout leave parts out.
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (component) component->Owner().SetActive(shown);
}
}  // namespace

void ProgressCell::Initialize(int day, const std::string& dayPattern) {
    if (_dayText) {
        std::string caption = dayPattern;
        if (size_t at = caption.find("{0}"); at != std::string::npos) caption.replace(at, 3, std::to_string(day));
        _dayText->text = caption;
    }
    // Every cell falls back to the not-ready look here, so a Refresh has to follow before the
    // window shows real progress.
    SetState(ProgressState::NotReadyForClaim);
}

void ProgressCell::SetState(ProgressState state) {
    state_ = state;
    SetShown(_readyForClaim, state == ProgressState::ReadyForClaim);
    SetShown(_claimed, state == ProgressState::Claimed);
    SetShown(_notReadyForClaim, state == ProgressState::NotReadyForClaim);
}

void SevenDayRewardWindow::Initialize(engine::Ref<SevenDayRewardService> service) {
    service_ = service;
    // Initialize may run again with another service. The flag keeps the handlers from being added
    // twice, and they read service_ at click time, so they reach the newest one.
    if (!wired_) {
        wired_ = true;
        if (_claimButton)
            _claimButton->onClick.Add(this, [this] {
                GameAnalytics::SendSevenDayRewardEvent("claim");
                if (service_) service_->Claim();
            });
        if (_skipDayButton)
            _skipDayButton->onClick.Add(this, [this] {
                GameAnalytics::SendSevenDayRewardEvent("skip_day");
                if (service_) service_->SkipDay();
            });
        for (const auto& close : _closeButtons)
            if (close) close->onClick.Add(this, [this] { Hide(); });
        if (_noAdCloseButton) _noAdCloseButton->onClick.Add(this, [this] { CloseNoAdWindow(); });
    }
    InitializeCells();
}

void SevenDayRewardWindow::InitializeCells() {
    std::string pattern = dayPatternKey.empty() ? dayPattern : framework::LocalizationManager::GetString(dayPatternKey);
    for (size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i]) _cells[i]->Initialize(static_cast<int>(i) + 1, pattern);
}

bool SevenDayRewardWindow::Shown() const { return _root && _root->ActiveSelf(); }

void SevenDayRewardWindow::Show(const std::string& source) {
    if (!_root || Shown()) return;
    _root->SetActive(true);
    // Must come before Refresh: it rewrites the captions but also resets each cell's state, which
    // RefreshCells then sets again.
    InitializeCells();
    Refresh();
    GameAnalytics::SendOpenSevenDayRewardPopupEvent(source);
}

void SevenDayRewardWindow::Hide() {
    // A repeated Hide stops here, so the close event and Hidden() happen once per showing. Shown()
    // also proves _root is set for the next line.
    if (!Shown()) return;
    _root->SetActive(false);
    // The no-ad popup goes down with the window, without sending its own close event.
    SetShown(_noAdWindow, false);
    GameAnalytics::SendCloseSevenDayRewardPopupEvent();
    Hidden();
}

void SevenDayRewardWindow::Refresh() {
    if (!service_) return;
    RefreshCells();
    RefreshBar();
    RefreshButtons();
    RefreshHint();
}

// Relies on Refresh having checked service_, as do the other Refresh helpers that it calls.
void SevenDayRewardWindow::RefreshHint() {
    engine::Text* hint = _hintText.Get();
    int count = service_->UnlockedCellsCount();
    if (!hint || count <= 0) return;  // before the first claim the line invites the player to come back daily
    std::string line =
        claimedPatternKey.empty() ? claimedPattern : framework::LocalizationManager::GetString(claimedPatternKey);
    const std::string figures[] = {std::to_string(count),
                                   std::to_string(std::max(0, SevenDayRewardRules::kTotalDays - count))};
    // Replaces the first "{0}" and the first "{1}", each three characters long; a translation may
    // put them in either order or omit one. With 3 days claimed out of 7, the default line reads
    // "Day 3 of 7 claimed: 4 more to the tank".
    for (size_t i = 0; i < 2; ++i)
        if (size_t at = line.find("{" + std::to_string(i) + "}"); at != std::string::npos)
            line.replace(at, 3, figures[i]);
    hint->text = line;
}

void SevenDayRewardWindow::RefreshCells() {
    int count = service_->UnlockedCellsCount();
    bool claim = service_->CanClaimToday();
    for (size_t i = 0; i < _cells.size(); ++i) {
        if (!_cells[i]) continue;
        int index = static_cast<int>(i);
        using State = ProgressCell::ProgressState;
        // Cells count from 0, so the claimed count is also the index of the next cell. With 2
        // claimed and a claim open, cells 0 and 1 are Claimed, cell 2 is ReadyForClaim and the
        // rest are not ready.
        _cells[i]->SetState(index < count             ? State::Claimed
                            : index == count && claim ? State::ReadyForClaim
                                                      : State::NotReadyForClaim);
    }
}

void SevenDayRewardWindow::RefreshBar() {
    if (!_bar) return;
    // A day open for claiming already counts as reached: 3 claimed plus today's gives 4 of 7, a
    // fill of about 0.57. The clamp keeps the fill within 0 to 1.
    int reached = service_->UnlockedCellsCount() + (service_->CanClaimToday() ? 1 : 0);
    reached = std::clamp(reached, 0, SevenDayRewardRules::kTotalDays);
    _bar->fillAmount = static_cast<float>(reached) / static_cast<float>(SevenDayRewardRules::kTotalDays);
}

// The order of the tests is the priority: a finished ladder hides all three buttons, a claim wins
// over a skip, and the timer is left for when neither is possible.
void SevenDayRewardWindow::RefreshButtons() {
    if (service_->IsRewardCompleted())
        SetButtonsVisible(false, false, false);
    else if (service_->CanClaimToday())
        SetButtonsVisible(true, false, false);
    else if (service_->CanSkipDay())
        SetButtonsVisible(false, true, false);
    else {
        SetButtonsVisible(false, false, true);
        ShowCooldown();
    }
}

void SevenDayRewardWindow::SetButtonsVisible(bool claim, bool skip, bool timer) {
    SetShown(_claimButton, claim);
    SetShown(_skipDayButton, skip);
    SetShown(_timerButton, timer);
    // Forgetting the last second makes the next cooldown write its text even if it starts on the
    // same number.
    if (!timer) lastDisplayedSeconds_ = -1;
}

void SevenDayRewardWindow::ShowCooldown() {
    if (!_cooldownText) return;
    SevenDayRewardRules::State state = service_->State();
    std::optional<Instant> end = SevenDayRewardRules::SkipCooldownEnd(state);
    if (!end) return;
    int seconds = SevenDayRewardRules::SecondsLeft(state.now, *end);
    // OnFrame comes here every frame of the cooldown, but the text changes only when the whole
    // second does.
    if (seconds == lastDisplayedSeconds_) return;
    lastDisplayedSeconds_ = seconds;
    _cooldownText->text = SevenDayRewardRules::CooldownText(seconds);
}

void SevenDayRewardWindow::OnFrame() {
    if (!service_ || !Shown() || service_->CanClaimToday() || service_->IsRewardCompleted()) return;
    SevenDayRewardRules::State state = service_->State();
    std::optional<Instant> end = SevenDayRewardRules::SkipCooldownEnd(state);
    if (!end) return;
    // Compares absolute time, so zone offsets play no part. Once the end is reached, a full
    // Refresh chooses the buttons anew instead of just updating the text.
    if (state.now.utc >= end->utc)
        Refresh();
    else
        ShowCooldown();
}

void SevenDayRewardWindow::ShowNoAdWindow() {
    SetShown(_noAdWindow, true);
    GameAnalytics::SendOpenErrorPopupEvent();
}

void SevenDayRewardWindow::CloseNoAdWindow() {
    SetShown(_noAdWindow, false);
    GameAnalytics::SendCloseErrorPopupEvent();
}
