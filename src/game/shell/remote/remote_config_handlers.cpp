/*
 * Builds the list that ties each remote key to one field of `PlayerProgress`. The generic handler
 * parses the text and assigns the whole record; the time-limited events use a subclass that adds a
 * step before the assignment.
 */
#include "engine/core/time.h"
#include "game/shell/remote/remote_config_data_handler.h"

namespace {
/// New events need a rotation start before they replace the old record, so the rotation counts from the first run
/// that has them switched on.
class TimeLimitedEventsConfigDataHandler : public RemoteConfigDataHandler<TimeLimitedEventsData> {
public:
    TimeLimitedEventsConfigDataHandler()
        : RemoteConfigDataHandler("TimeLimitedEvents_cfg", &PlayerProgress::TimeLimitedEventsData) {}

protected:
    // The base calls this only after the text has parsed, so a malformed value cannot start the
    // rotation.
    void ApplyNewData(PlayerProgress& progress, TimeLimitedEventsData record) override {
        // The flag passed here is the saved record's, so this must stay ahead of the assignment
        // that overwrites it.
        TimeLimitedEventsData::EnsureRotationStarted(UtcInstant(engine::Clock::Now()),
                                                     progress.TimeLimitedEventsData.IsEnabled, &progress);
        progress.TimeLimitedEventsData = std::move(record);
    }
};

// `T` is deduced from the member pointer, so the record type that is parsed matches the field it
// is written to.
template <class T>
std::unique_ptr<IRemoteConfigDataHandler> Handler(const char* key, T PlayerProgress::*field) {
    return std::make_unique<RemoteConfigDataHandler<T>>(key, field);
}
}  // namespace

std::vector<std::unique_ptr<IRemoteConfigDataHandler>> RemoteConfigHandlers() {
    using P = PlayerProgress;
    std::vector<std::unique_ptr<IRemoteConfigDataHandler>> handlers;
    // Order matters when a value throws: a malformed `ArenaSettings_cfg`, the third entry, leaves
    // the two above it applied and stops the thirteen below.
    handlers.push_back(Handler("InterstitialTimer_cfg", &P::InterstitialTimerData));
    handlers.push_back(Handler("ScenarioRaces_cfg", &P::ScenarioRacesSettingsData));
    handlers.push_back(Handler("ArenaSettings_cfg", &P::ArenaSettingsData));
    handlers.push_back(Handler("BotDuelSettings_cfg", &P::BotSettingsData));
    handlers.push_back(Handler("ScreenResolution_cfg", &P::ScreenResolutionVariantData));
    handlers.push_back(Handler("InterstitialTriggers_cfg", &P::InterstitialTriggersData));
    handlers.push_back(Handler("AdsAdImpression_cfg", &P::AdsBundleData));
    // Made directly, since `Handler` would build the generic class and skip the rotation step.
    handlers.push_back(std::make_unique<TimeLimitedEventsConfigDataHandler>());
    handlers.push_back(Handler("DuelVariant_cfg", &P::RaceWithBotScenarioVariant));
    handlers.push_back(Handler("FastStartEnvironment_cfg", &P::FastStartEvironmentData));
    handlers.push_back(Handler("MultipleBotsFinishDistance_cfg", &P::MultipleBotsFinishDistance));
    handlers.push_back(Handler("CarSpawn_cfg", &P::CarSpawnSettingsData));
    handlers.push_back(Handler("CarRewardUnlock_cfg", &P::CarRewardUnlockDataHolder));
    handlers.push_back(Handler("AvailabilityOfNewCars_cfg", &P::AvailabilityOfNewCars));
    // Carries the `Enabled` switch that `SevenDayRewardRules::IsFeatureEnabled` reads.
    handlers.push_back(Handler("SevenDaysReward_cfg", &P::SevenDaysRewardSettingsData));
    handlers.push_back(Handler("NewCars130_cfg", &P::NewCars130SettingsData));
    return handlers;
}
