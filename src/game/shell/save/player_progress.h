#pragma once

// The player's whole saved state: one record tree, stored as one JSON text. Sixteen of its records double as the
// payloads of the remote configuration, which replaces them whole.

#include <deque>
#include <string>

#include "engine/storage/record.h"
#include "game/shell/save/ads_records.h"
#include "game/shell/save/bot_settings.h"
#include "game/shell/save/car_customization_data.h"
#include "game/shell/save/car_unlock_records.h"
#include "game/shell/save/meta_records.h"
#include "game/shell/save/scenario_records.h"
#include "game/shell/save/settings_data.h"
#include "game/shell/save/time_limited_events_data.h"

struct PlayerProgress {
    static constexpr int kCurrentVersion = 7;

    int Version = kCurrentVersion;  ///< format version, migrated upward at load
    RaceProgressDataHolder RaceProgressData;
    ::InterstitialTimerData InterstitialTimerData;
    ::CarDamageSettingsData CarDamageSettingsData;
    ::SettingsData SettingsData;
    SlotsConfigData SlotsConfig;
    std::deque<::CarCustomizationHolder> CarCustomizationHolder;
    std::deque<int> UnlockedCars;  ///< cars the player has unlocked (rewarded ads, rewards, migration)
    ::ScenarioRacesSettingsData ScenarioRacesSettingsData;
    std::deque<ScenarioCutsceneShowedData> ScenarioCutsceneShowedDatas;
    ::ArenaRecord ArenaRecord;
    ::ArenaSettingsData ArenaSettingsData;
    ::StraightScenarioSettingsData StraightScenarioSettingsData;
    ::BotSettingsData BotSettingsData;
    ::MultipleBotSettingsData MultipleBotSettingsData;
    ::MultipleBotsFinishDistance MultipleBotsFinishDistance;
    ::ScreenResolutionVariantData ScreenResolutionVariantData;
    ::InterstitialTriggersData InterstitialTriggersData;
    ::AdsBundleSave AdsBundleSave;
    ::AdsBundleData AdsBundleData;
    ::RateUsProgressData RateUsProgressData;
    std::string RotationStartUtcString;  ///< UTC instant: start of the time-limited-event rotation
    ::TimeLimitedEventsData TimeLimitedEventsData;
    ::RaceWithBotScenarioVariant RaceWithBotScenarioVariant;
    ::FirstSessionEventsData FirstSessionEventsData;
    ::SessionsCounter SessionsCounter;
    ::FastStartEvironmentData FastStartEvironmentData;
    ::CarSpawnSettingsData CarSpawnSettingsData;
    ::CarRewardUnlockDataHolder CarRewardUnlockDataHolder;
    ::CarUnlockProgressDataHolder CarUnlockProgressDataHolder;
    ::CarAdCooldownDataHolder CarAdCooldownDataHolder;
    ::AvailabilityOfNewCars AvailabilityOfNewCars;
    ::SevenDaysRewardSettingsData SevenDaysRewardSettingsData;
    ::SevenDaysRewardProgressData SevenDaysRewardProgressData;
    ::NewCars130SettingsData NewCars130SettingsData;

    void Fields(engine::Record& r);
};
