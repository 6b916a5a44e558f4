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

void GameAdManager::Initialize(const InterstitialTimerData& timers) { Initialize(timers, InterstitialTriggersData{}); }

void GameAdManager::Initialize(const InterstitialTimerData& timers, InterstitialTriggersData triggers) {
    _showTimer = static_cast<float>(timers.FirstTimer);
    _maxTimer = static_cast<float>(timers.NextTimer);
    CanShowAd = false;
    triggers_ = std::move(triggers);
    Counts().clear();
    initialized_ = true;
    engine::Log::Info("[AD MANAGER] Initialization complete");
}

void GameAdManager::OnFrame() {
    if (CanShowAd || !initialized_) return;
    if (_showTimer > 0) {
        _showTimer -= engine::Time::UnscaledDelta();
        return;
    }
    _showTimer = _maxTimer;
    CanShowAd = true;
}

std::map<std::string, int, std::less<>>& GameAdManager::Counts() {
    GameContext* context = GameContext::Instance.Get();
    return context ? context->SessionData.InterstitialTriggerCallCounts : counts_;
}

const std::map<std::string, int, std::less<>>& GameAdManager::Counts() const {
    return const_cast<GameAdManager*>(this)->Counts();
}

const InterstitialTriggerEntryData* GameAdManager::Trigger(std::string_view source) const {
    // The save game's rules, which the remote configuration fills, as they stand at this request.
    const PlayerProgress* progress = SavedProgress();
    const InterstitialTriggersData& triggers = progress ? progress->InterstitialTriggersData : triggers_;
    for (const InterstitialTriggerEntryData& entry : triggers.Triggers)
        if (entry.Source == source) return &entry;
    return nullptr;
}

bool GameAdManager::ArenaAdsOff() {
    const PlayerProgress* progress = SavedProgress();
    if (!progress) return false;
    const ArenaSettingsData& arena = progress->ArenaSettingsData;
    return arena.Active && !arena.Ads;
}

int GameAdManager::CallCount(InterstitialSource source) const {
    const auto& counts = Counts();
    auto found = counts.find(InterstitialSourceName(source));
    return found == counts.end() ? 0 : found->second;
}

void GameAdManager::ShowInterstitial(InterstitialSource source) {
    if (engine::Scenes::Active().Name() == kArenaScene && ArenaAdsOff()) return;
    const std::string name(InterstitialSourceName(source));
    const int count = ++Counts()[name];
    const InterstitialTriggerEntryData* entry = Trigger(name);
    const bool cooldown = entry ? entry->CooldownEnabled : true;
    const int frequency = entry ? entry->Frequency : 0;
    const bool fires = cooldown ? CanShowAd : frequency >= 1 && count % frequency == 0;
    if (fires && AdsManager::IsInterstitialReady()) {
        GameAnalytics::SendInterstitialTriggerEvent(true, source);
        AdsManager::ShowInterstitial();
        CanShowAd = false;
        return;
    }
    GameAnalytics::SendInterstitialTriggerEvent(false, source);
}

GameAdManager::Action GameAdManager::SkipIfOwnerDestroyed(const engine::Tracked* owner, Action callback,
                                                          const char* what) const {
    if (!callback || !owner) return callback;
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

void GameAdManager::RestartCooldown() {
    CanShowAd = false;
    _showTimer = _maxTimer;
}
