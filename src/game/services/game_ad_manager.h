#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/core/agent_object.h"
#include "game/services/interstitial_source.h"
#include "game/services/interstitial_trigger_counter.h"
#include "game/shell/save/ads_records.h"

/// The game's ad policy: a real-time countdown between interstitials, per-source trigger rules, and rewarded
/// requests whose answers are dropped when the screen that asked has gone.
class GameAdManager : public framework::AgentObject<GameAdManager> {
public:
    using Action = std::function<void()>;

    bool CanShowAd = false;

    /// The countdown from the save game's timers; the trigger rules are the save game's too, read at each request.
    void Initialize(const InterstitialTimerData& interstitialTimerData);
    /// Without the game's save (the services run alone): the countdown and the rules as given.
    void Initialize(const InterstitialTimerData& interstitialTimerData, InterstitialTriggersData triggers);
    void ShowInterstitial(InterstitialSource interstitialSource);
    /// Calls one of the two later, unless `owner` has been destroyed by then.
    void ShowRewarded(const engine::Tracked* owner, Action success, Action fail);
    static bool IsRewardedReady();
    void RestartCooldown();

    float ShowTimer() const { return _showTimer; }
    /// Calls of that source in this run.
    int CallCount(InterstitialSource source) const;

private:
    void OnFrame() override;
    /// The save game's arena settings keep interstitials out of the arena.
    static bool ArenaAdsOff();
    Action SkipIfOwnerDestroyed(const engine::Tracked* owner, Action callback, const char* what) const;

    float _showTimer = 0;
    float _maxTimer = 0;
    InterstitialTimerData _interstitialTimerData;
    std::optional<InterstitialTriggerCounter> _interstitialTriggerCounter;  ///< made by `Initialize`
};
