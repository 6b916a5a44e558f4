/*
 * Decides when an interstitial may be shown and passes rewarded requests on to AdsManager.
 * Initialize sets the timers and trigger rules, OnFrame counts down and raises CanShowAd, and
 * ShowInterstitial counts the call, then applies the cooldown or the frequency rule of its source.
 * Both ShowInterstitial, when it shows an ad, and ShowRewarded clear CanShowAd, which lets the
 * countdown run again. Until Initialize has run, frames do nothing and interstitial requests are
 * turned away.
 */
#include "game/services/game_ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "game/services/ads_manager.h"
#include "game/services/game_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

namespace {
constexpr std::string_view kArenaScene = "Arena";
}

namespace {
const PlayerProgress* SavedProgress() {
    const GameContext* context = GameContext::Instance.Get();
    if (!context || !context->PlayerProgressService || !context->PlayerProgressService->Progress) return nullptr;
    return &context->PlayerProgress();
}
}  // namespace

void GameAdManager::Initialize(const InterstitialTimerData& interstitialTimerData) {
    Initialize(interstitialTimerData, InterstitialTriggersData{});
}

void GameAdManager::Initialize(const InterstitialTimerData& interstitialTimerData, InterstitialTriggersData triggers) {
    _interstitialTimerData = interstitialTimerData;
    _interstitialTriggerCounter.emplace(std::move(triggers));
    _interstitialTriggerCounter->Clear();
    _showTimer = static_cast<float>(_interstitialTimerData.FirstTimer);
    _maxTimer = static_cast<float>(_interstitialTimerData.NextTimer);
    CanShowAd = false;
    engine::Log::Info("[AD MANAGER] Initialization complete");
}

void GameAdManager::OnFrame() {
    if (CanShowAd || !_interstitialTriggerCounter) return;
    if (_showTimer > 0) {
        _showTimer -= engine::Time::UnscaledDelta();
        return;
    }
    // The refilled timer stands still while CanShowAd is true. With FirstTimer 60 and NextTimer
    // 90, the flag rises after about 60 seconds, and the next 90 start counting only once the flag
    // is cleared.
    _showTimer = _maxTimer;
    CanShowAd = true;
}

bool GameAdManager::ArenaAdsOff() {
    const PlayerProgress* progress = SavedProgress();
    if (!progress) return false;
    const ArenaSettingsData& arena = progress->ArenaSettingsData;
    return arena.Active && !arena.Ads;
}

int GameAdManager::CallCount(InterstitialSource source) const {
    return _interstitialTriggerCounter ? _interstitialTriggerCounter->CallCount(source) : 0;
}

void GameAdManager::ShowInterstitial(InterstitialSource interstitialSource) {
    // Returns before the call is counted, so requests in an arena without ads neither advance the
    // frequency rule nor send an event.
    if (engine::Scenes::Active().Name() == kArenaScene && ArenaAdsOff()) return;
    if (!_interstitialTriggerCounter) {
        engine::Log::Warning("[AD MANAGER] An interstitial was asked for before the initialization");
        return;
    }
    const int count = _interstitialTriggerCounter->RecordCallAndGetCount(interstitialSource);
    const InterstitialTriggerCounter::TriggerConfig config =
        _interstitialTriggerCounter->GetTriggerConfig(interstitialSource);
    // Without the cooldown, a Frequency of 3 fires on counts 3, 6 and 9, whatever CanShowAd says;
    // the test for at least 1 keeps zero out of the modulo. A turn that finds no ad ready is not
    // made up, since the count has already moved on.
    const bool fires = config.CooldownEnabled ? CanShowAd : config.Frequency >= 1 && count % config.Frequency == 0;
    if (fires && AdsManager::IsInterstitialReady()) {
        GameAnalytics::SendInterstitialTriggerEvent(true, interstitialSource);
        AdsManager::ShowInterstitial();
        CanShowAd = false;
        return;
    }
    GameAnalytics::SendInterstitialTriggerEvent(false, interstitialSource);
}

GameAdManager::Action GameAdManager::SkipIfOwnerDestroyed(const engine::Tracked* owner, Action callback,
                                                          const char* what) const {
    // An empty callback is passed through unwrapped, since calling an empty std::function throws;
    // with a null owner the callback runs unconditionally.
    if (!callback || !owner) return callback;
    // Slot and generation are kept instead of the pointer, which could dangle by the time the ad
    // ends.
    const uint32_t slot = owner->Slot(), generation = owner->Generation();
    return [slot, generation, callback = std::move(callback), what] {
        if (!engine::Tracked::Alive(slot, generation)) {
            engine::Log::Warning("[GameAdManager] Skipping rewarded ad callback {}: its owner was destroyed.", what);
            return;
        }
        callback();
    };
}

void GameAdManager::ShowRewarded(const engine::Tracked* owner, Action success, Action fail) {
    AdsManager::ShowRewardedAd(SkipIfOwnerDestroyed(owner, std::move(success), "success"),
                               SkipIfOwnerDestroyed(owner, std::move(fail), "fail"));
    CanShowAd = false;
}

bool GameAdManager::IsRewardedReady() { return AdsManager::IsRewardedReady(); }

// Unlike ShowRewarded, which only clears the flag, this also refills the timer, so a countdown
// already under way starts over.
void GameAdManager::RestartCooldown() {
    CanShowAd = false;
    _showTimer = _maxTimer;
}
