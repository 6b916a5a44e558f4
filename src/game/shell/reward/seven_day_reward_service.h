#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/shell/reward/seven_day_reward_rules.h"

class PlayerProgressService;
class SevenDayRewardService;
struct PlayerProgress;

/// What the service shows the ladder on: the window of the screen now open.
class SevenDayRewardDisplay : public engine::Component {
public:
    virtual void Initialize(engine::Ref<SevenDayRewardService> service) = 0;
    virtual void Show(const std::string& source) = 0;
    virtual void Hide() = 0;
    virtual void Refresh() = 0;
    /// Tells the player that no rewarded ad could be had.
    virtual void ShowNoAdWindow() = 0;

    /// Raised whenever a shown window is hidden.
    engine::Event<> Hidden;
};

/// The daily-login ladder on the game context: one claim a UTC day, a skip ahead by rewarded ad once a day after the
/// claim (two minutes apart), and the tank for the seventh cell. The menu's window shows it; every change is saved.
class SevenDayRewardService : public engine::Component {
public:
    /// The window a screen without its own shows, loaded when asked for and dropped again once closed.
    static constexpr const char* WINDOW_RESOURCE_PATH = "UI/Seven Day Reward - Window";

    /// Raised when the seventh cell grants the tank.
    engine::Event<> OnTankGranted;
    /// Raised after every change of state; buttons and the window refresh on it.
    engine::Event<> OnStateChanged;
    /// Raised when the window in use, the screen's own or a loaded one, is hidden.
    engine::Event<> OnWindowHidden;

    void Initialize(engine::Ref<PlayerProgressService> saves);
    /// The window of the screen now open; it is shown and refreshed through the service. Without one, showing loads
    /// the window from the resources.
    void UseWindow(engine::Ref<SevenDayRewardDisplay> window);
    /// Whether the window in use was loaded from the resources (and goes again when closed).
    bool WindowIsLoaded() const { return _currentWindowIsLoaded && window_; }

    SevenDayRewardRules::State State() const;
    int UnlockedCellsCount() const;
    bool IsFeatureEnabled() const;
    bool IsButtonVisible() const { return IsFeatureEnabled(); }
    bool IsRewardCompleted() const;
    bool CanClaimToday() const;
    bool CanSkipDay() const;

    void ShowWindow(const std::string& source);
    void HideWindow();
    /// Shows the window when a claim is waiting; true when it did.
    bool TryShowAutoPopup(const std::string& source);

    void Claim();
    /// Asks for a rewarded ad; when it is watched, opens the next cell and starts the skip cooldown.
    void SkipDay();

private:
    void OpenNextCell();
    void GrantTank();
    void SaveAndRefresh();
    void ApplyFeatureState();
    PlayerProgress& Progress() const;
    bool LoadWindow();
    void OnLoadedWindowHidden();
    void OnUsedWindowHidden() { OnWindowHidden.Raise(); }
    engine::Routine DropWindow(engine::Ref<engine::Object> window);

    engine::Ref<PlayerProgressService> saves_;
    engine::Ref<SevenDayRewardDisplay> window_;
    bool _currentWindowIsLoaded = false;
    engine::Ref<engine::Object> _loadedWindowRoot;  ///< the loaded copy's own object, under this one
};
