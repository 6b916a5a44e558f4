/*
 * Runs the daily ladder on the live save and drives whichever window shows it. `Claim` and
 * `SkipDay` check the rules, open a cell, record the time, then save and refresh through
 * `SaveAndRefresh`. The window is either given by the screen through `UseWindow` or loaded by
 * `ShowWindow` when there is none, and a loaded copy is destroyed after it closes. `Initialize`
 * must supply the saves first; until then the yes-or-no queries answer false.
 */
#include "game/shell/reward/seven_day_reward_service.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/services/game_ad_manager.h"
#include "game/services/game_analytics.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/save/player_progress_service.h"

namespace {
constexpr const char* kOpenAction = "7DaysReward";

// A record that cannot be loaded gives an empty name, and the event is still sent.
std::string TankAnalyticsName() {
    auto record = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(SevenDayRewardRules::kTankCarId));
    return record ? record->GetCarNameForAnalytics() : "";
}
}  // namespace

void SevenDayRewardService::Initialize(engine::Ref<PlayerProgressService> saves) {
    saves_ = saves;
    ApplyFeatureState();
}

void SevenDayRewardService::UseWindow(engine::Ref<SevenDayRewardDisplay> window) {
    // Unsubscribed first, so that removing the old window does not raise `OnWindowHidden` through
    // this service.
    if (SevenDayRewardDisplay* before = window_.Get()) before->Hidden.RemoveAll(this);
    // Asked while `window_` still holds the old window, because `WindowIsLoaded` tests the
    // reference as well as the flag.
    if (WindowIsLoaded())
        if (engine::Object* root = _loadedWindowRoot.Get()) engine::Destroy(*root);
    _currentWindowIsLoaded = false;
    window_ = window;
    if (!window_) return;
    window_->Initialize(this);
    window_->Hidden.Add(this, &SevenDayRewardService::OnUsedWindowHidden);
}

bool SevenDayRewardService::LoadWindow() {
    if (!engine::Resources::FindTemplate(WINDOW_RESOURCE_PATH)) {
        engine::Log::Error("[SevenDayRewardService] No SevenDayRewardWindow template at the resource path \"{}\"",
                           WINDOW_RESOURCE_PATH);
        return false;
    }
    engine::Object* made = engine::Instantiate(WINDOW_RESOURCE_PATH, &Owner());
    SevenDayRewardDisplay* window = made ? made->GetInChildren<SevenDayRewardDisplay>(true) : nullptr;
    if (!window) {
        engine::Log::Error("[SevenDayRewardService] The template at \"{}\" has no SevenDayRewardWindow",
                           WINDOW_RESOURCE_PATH);
        if (made) engine::Destroy(*made);
        return false;
    }
    window_ = window;
    _loadedWindowRoot = made;
    window_->Initialize(this);
    // A loaded window gets its own handler, which drops the copy as well as reporting the hiding.
    window_->Hidden.Add(this, &SevenDayRewardService::OnLoadedWindowHidden);
    _currentWindowIsLoaded = true;
    return true;
}

void SevenDayRewardService::OnLoadedWindowHidden() {
    SevenDayRewardDisplay* window = window_.Get();
    if (!window) return;
    window->Hidden.RemoveAll(this);
    // Copied before the fields are cleared. They are cleared before `OnWindowHidden` is raised, so
    // a listener that calls `ShowWindow` loads a fresh copy instead of reusing the one about to
    // go.
    engine::Ref<engine::Object> loaded = _loadedWindowRoot;
    window_ = nullptr;
    _loadedWindowRoot = nullptr;
    _currentWindowIsLoaded = false;
    // Not from inside the window's own hiding: it goes a frame later.
    if (Enabled() && Owner().ActiveInHierarchy())
        StartRoutine(DropWindow(loaded));
    else if (engine::Object* root = loaded.Get())
        engine::Destroy(*root);
    OnWindowHidden.Raise();
}

// The reference is taken by value because the coroutine outlives the call that starts it, and it
// is resolved after the wait because the object may be gone by then.
engine::Routine SevenDayRewardService::DropWindow(engine::Ref<engine::Object> window) {
    co_await engine::NextFrame();
    if (engine::Object* object = window.Get()) engine::Destroy(*object);
}

// Does not test `saves_`; a caller must have done so, as `Claim` does through `CanClaimToday`.
PlayerProgress& SevenDayRewardService::Progress() const { return *saves_->Progress; }

// The records are references into the live save, so they show later changes, while `now` stays at
// the moment of the call. Ask for a new state for each decision instead of keeping one.
SevenDayRewardRules::State SevenDayRewardService::State() const {
    const PlayerProgress& progress = Progress();
    return {progress.SevenDaysRewardProgressData, progress.SevenDaysRewardSettingsData, progress.UnlockedCars,
            UtcInstant(engine::Clock::Now())};
}

int SevenDayRewardService::UnlockedCellsCount() const {
    return saves_ ? Progress().SevenDaysRewardProgressData.UnlockedCellsCount : 0;
}
bool SevenDayRewardService::IsFeatureEnabled() const {
    return saves_ && SevenDayRewardRules::IsFeatureEnabled(State());
}
bool SevenDayRewardService::IsRewardCompleted() const {
    return saves_ && SevenDayRewardRules::IsRewardCompleted(State());
}
bool SevenDayRewardService::CanClaimToday() const { return saves_ && SevenDayRewardRules::CanClaimToday(State()); }
bool SevenDayRewardService::CanSkipDay() const { return saves_ && SevenDayRewardRules::CanSkipDay(State()); }

void SevenDayRewardService::ShowWindow(const std::string& source) {
    // Tested before loading, so a ladder that is switched off does not instantiate a window.
    if (!IsFeatureEnabled()) return;
    if (!window_ && !LoadWindow()) return;
    window_->Show(source);
}

void SevenDayRewardService::HideWindow() {
    if (window_) window_->Hide();
}

bool SevenDayRewardService::TryShowAutoPopup(const std::string& source) {
    if (!IsFeatureEnabled() || !CanClaimToday()) return false;
    ShowWindow(source);
    return true;
}

void SevenDayRewardService::Claim() {
    if (!CanClaimToday()) return;
    // On the seventh cell this raises `OnTankGranted`, so its listeners run before the claim time
    // is written and the save is made.
    OpenNextCell();
    Progress().SevenDaysRewardProgressData.LastClaimUtcString = FormatInstant(UtcInstant(engine::Clock::Now()));
    SaveAndRefresh();
}

void SevenDayRewardService::SkipDay() {
    if (!CanSkipDay()) return;
    auto success = [this] {
        // The ad may end after midnight or after another skip: the rule is asked again.
        if (!CanSkipDay()) return;
        OpenNextCell();
        Instant now = UtcInstant(engine::Clock::Now());
        SevenDaysRewardProgressData& progress = Progress().SevenDaysRewardProgressData;
        // The claim stays on today's date, so tomorrow's claim is still open and a further skip
        // today waits only for the cooldown. An ad that ends at 10:00:00 sets its end to 10:02:00.
        progress.LastClaimUtcString = FormatInstant(now);
        Instant end = now;
        end.utc += SevenDayRewardRules::kSkipCooldown;
        progress.SkipCooldownEndUtcString = FormatInstant(end);
        SaveAndRefresh();
    };
    auto failure = [this] {
        if (window_) window_->ShowNoAdWindow();
    };
    GameAdManager* ads = GameAdManager::Instance();
    // Having no ad manager is handled like an ad that failed, so the player still gets the notice
    // if a window is in use.
    if (!ads) {
        failure();
        return;
    }
    ads->ShowRewarded(this, success, failure);
}

void SevenDayRewardService::OpenNextCell() {
    // A reference into the save, so the increment changes the record itself. Going from 6 to 7
    // grants the tank; at 7 or more nothing happens.
    int& count = Progress().SevenDaysRewardProgressData.UnlockedCellsCount;
    if (count > SevenDayRewardRules::kTotalDays - 1) return;
    ++count;
    if (count == SevenDayRewardRules::kTotalDays) {
        GrantTank();
        GameAnalytics::SendOpenCarEvent(TankAnalyticsName(), kOpenAction);
    }
}

void SevenDayRewardService::GrantTank() {
    // Keeps the car's id from being added to the list twice.
    if (SevenDayRewardRules::IsTankUnlocked(State())) return;
    Progress().UnlockedCars.push_back(SevenDayRewardRules::kTankCarId);
    Progress().SevenDaysRewardProgressData.UnlockedCellsCount = SevenDayRewardRules::kTotalDays;
    // When this closes a loaded window, `OnLoadedWindowHidden` clears `window_`, so later steps
    // must test it again.
    HideWindow();
    OnTankGranted();
}

void SevenDayRewardService::SaveAndRefresh() {
    saves_->Save();
    ApplyFeatureState();
}

// Owning the tank switches the feature off, so the refresh after the seventh cell hides a window
// still in use. `OnStateChanged` is raised even without a window, because the buttons depend on
// it.
void SevenDayRewardService::ApplyFeatureState() {
    if (window_) {
        if (!IsFeatureEnabled() || IsRewardCompleted())
            window_->Hide();
        else
            window_->Refresh();
    }
    OnStateChanged();
}
