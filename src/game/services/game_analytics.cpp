/*
 * Turns game happenings into named events with their fields and hands them to AnalyticsManager.
 * Callers pass in what they know, while the car, the save's counters and the active scene are
 * looked up here at the moment of sending. Some events are held back by state: car openings and
 * the gamepad event by what was already sent, first-session actions and the audio report by the
 * player's progress. That sending state is shared by the whole class, and Reset puts it back to
 * its starting values.
 */
#include "game/services/game_analytics.h"

#include "engine/core/time.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/level/config.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/services/analytics_manager.h"
#include "game/services/audio_analytics_helper.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_data.h"
#include "game/shell/events/event_rotation.h"
#include "game/shell/rate/rate_us_service.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

// The enumerator's value is the index, so the table must keep the order of InterstitialSource.
// Value 3 gives "respawn_click"; a value outside the table, such as 11, gives "none".
std::string_view InterstitialSourceName(InterstitialSource source) {
    static constexpr std::string_view names[] = {
        "none", "main_to_map",    "pause_map_change", "respawn_click", "auto_respawn", "car_selection",
        "tray", "finish_mission", "scenarios",        "arena",         "fail"};
    const int index = static_cast<int>(source);
    return index >= 0 && index < static_cast<int>(std::size(names)) ? names[index] : "none";
}

namespace {
std::string Text(std::string_view text) { return std::string(text); }

// Gives null until both the service and its loaded progress exist. The service keeps ownership, so
// the pointer is for immediate use and not for storing.
PlayerProgress* Progress() {
    if (!GameContext::Instance || !GameContext::Instance->PlayerProgressService) return nullptr;
    return GameContext::Instance->PlayerProgressService->Progress.get();
}
}  // namespace

// Passing null clears the name, which sends CarName back to looking up the car in the catalogue.
void GameAnalytics::SetCurrentCar(const CarData* car) { carName = car ? car->GetCarNameForAnalytics() : ""; }

// Prefers the name set by SetCurrentCar, then the catalogue record of config::curcar, and last the
// text "null", so the car field is filled even when no record loads.
std::string GameAnalytics::CarName() {
    if (!carName.empty()) return carName;
    auto record = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(config::curcar));
    return record ? record->GetCarNameForAnalytics() : "null";
}

// Counts as well as reads: a stored 41 becomes 42 and 42 is returned. Call it once per race, as
// SendLevelStartEvent does, or the total runs ahead. Without progress it returns 0 and counts
// nothing.
int GameAnalytics::GetTotalRacesNumber() {
    PlayerProgress* progress = Progress();
    return progress ? ++progress->SessionsCounter.TotalRacesCount : 0;
}

void GameAnalytics::SendLevelStartEvent(int id, std::string_view mode, std::string_view location, std::string_view road,
                                        int timeSeconds) {
    AnalyticsManager::Log("Level_Start", {{"ID", int32_t{id}},
                                          {"TotalSessionNumber", int32_t{GetTotalRacesNumber()}},
                                          {"Mode", Text(mode)},
                                          {"Location", Text(location)},
                                          {"Road", Text(road)},
                                          {CarNameField, CarName()},
                                          {"Time", int32_t{timeSeconds}}});
    // The rating service hears of the same level start, but only when the context has one; the
    // event above goes out either way.
    if (GameContext::Instance && GameContext::Instance->RateUsService)
        GameContext::Instance->RateUsService->TriggerLevelStartEvent();
}

void GameAnalytics::SendChangeCarEvent(std::string_view name, std::string_view price, std::string_view custom) {
    AnalyticsManager::Log("Change_Car",
                          {{"Name", Text(name)}, {"Price", Text(price)}, {"Customization", Text(custom)}});
}

void GameAnalytics::SendFunctionEvent(std::string_view type, std::string_view mode) {
    AnalyticsManager::Log("Function", {{"Type", Text(type)}, {"Mode", Text(mode)}});
}

void GameAnalytics::SendOpenCarEvent(std::string_view carModel, std::string_view openAction) {
    // The insertion succeeds only for a model not yet in the set, so a model is reported once
    // until Reset, even if it is opened again by a different action. An empty model is dropped
    // before it can enter the set.
    if (carModel.empty() || !SentOpenCarModels.emplace(carModel).second) return;
    AnalyticsManager::Log("OpenCar", {{"ModelCar", Text(carModel)}, {"Action", Text(openAction)}});
}

void GameAnalytics::SendInterstitialTriggerEvent(bool shown, InterstitialSource source) {
    // A request without a source is not reported; for the others, a refused ad is logged too, with
    // Shown false.
    if (source == InterstitialSource::none) return;
    AnalyticsManager::Log("Interstitial_trigger", {{"Shown", shown}, {"Source", Text(InterstitialSourceName(source))}});
}

void GameAnalytics::SendLevelCompletedEvent(int level, std::string_view locationName) {
    AnalyticsManager::Log(
        "level_completed",
        {{"level_number", int32_t{level}}, {CarNameField, CarName()}, {"Source", Text(locationName)}});
}

namespace {

// Indexed by the value of TleFinishResult, so a new result needs its name at the matching
// position.
constexpr const char* kTleResultNames[] = {"none", "completed", "fail", "restart", "change_car"};

/// The fields both of a time-limited event's level events carry: its place, whole rotations since the events
/// began, the level's number and the car.
AnalyticsFields TleFields(const ScenarioArgs& args, const char* result) {
    // Stays 0 when no save is loaded or no saved event carries this scenario's name; otherwise the
    // first match supplies the completed cycles.
    int cycles = 0;
    if (PlayerProgress* save = GameContext::LoadedProgress()) {
        const TimeLimitedEventsData& events = save->TimeLimitedEventsData;
        for (const TimeLimitedEventsData::EventData& event : events.Events) {
            if (event.ScenarioName != args.ScenarioData().ScenarioName) continue;
            cycles = EventRotation::GetEventTimingInfo(&event, UtcInstant(engine::Clock::Now()), events.IsEnabled, save)
                         .completedCycles;
            break;
        }
    }
    // LevelIndex counts from zero and the report from one, so index 0 goes out as level 1.
    AnalyticsFields fields{{"TLE_name", args.ScenarioData().LocationAnalyticsName},
                           {"Cycle", int32_t{cycles}},
                           {"Level", int32_t{args.LevelIndex + 1}}};
    // The start event passes null, which leaves the Result field out altogether.
    if (result) fields.Add("Result", std::string(result));
    fields.Add(GameAnalytics::CarNameField, GameAnalytics::CarName());
    return fields;
}

}  // namespace

void GameAnalytics::SendTleStartEvent(const ScenarioArgs& args) {
    AnalyticsManager::Log("TLE_Start", TleFields(args, nullptr));
}

void GameAnalytics::SendTleFinishEvent(const ScenarioArgs& args, TleFinishResult result) {
    AnalyticsManager::Log("TLE_Finish", TleFields(args, kTleResultNames[static_cast<int>(result)]));
}

void GameAnalytics::SendTlePreStartScreenEvent(TlePreStartScreenAction action, std::string_view tleName,
                                               std::string_view button) {
    // Indexed by the action's value, so the names must stay in the order of
    // TlePreStartScreenAction.
    static constexpr const char* kActionNames[] = {"none", "show", "close"};
    AnalyticsManager::Log("TLE_pre_start_screen", {{"Action", Text(kActionNames[static_cast<int>(action)])},
                                                   {"TLE_name", Text(tleName)},
                                                   {"Button", Text(button)}});
}

void GameAnalytics::SendArenaFinishEvent(std::string_view location, std::string_view action) {
    AnalyticsManager::Log("Arena_Finish", {{"Location", Text(location)}, {"Action", Text(action)}});
}

// Matches whole scene names exactly, so a renamed scene would be reported as "null" until its new
// name is entered here.
std::string GameAnalytics::GetMissionLocation(std::string_view sceneName) {
    if (sceneName == "one utah") return "utah";
    if (sceneName == "one michigan") return "michigan";
    return "null";
}

// The switch has no default, which lets a compiler warn about an enumerator without a case; a
// value outside the cases ends up as "null".
std::string GameAnalytics::GetMissionType(MissionType missionType) {
    switch (missionType) {
        case MissionType::Rally:
            return "rally";
        case MissionType::Jump:
            return "jump";
    }
    return "null";
}

namespace {
// Takes the location from the active scene and the car as it is now, so a mission event has to be
// sent before the mission's scene is left.
AnalyticsFields MissionFields(GameAnalytics::MissionType missionType, int missionID) {
    return {{"Location", GameAnalytics::GetMissionLocation(engine::Scenes::Active().Name())},
            {"Type", GameAnalytics::GetMissionType(missionType)},
            {"id", int32_t{missionID}},
            {GameAnalytics::CarNameField, GameAnalytics::CarName()}};
}
}  // namespace

void GameAnalytics::SendMissionStartEvent(MissionType missionType, int missionID) {
    AnalyticsManager::Log("Mission_Start", MissionFields(missionType, missionID));
}

void GameAnalytics::SendMissionFinishEvent(MissionType missionType, int missionID, bool finished) {
    AnalyticsFields fields = MissionFields(missionType, missionID);
    fields.Add("Result", finished);
    AnalyticsManager::Log("Mission_Finish", fields);
}

void GameAnalytics::SendGamepadEvent() {
    // Reported once until Reset, however often a gamepad is noticed.
    if (gamepadSent) return;
    gamepadSent = true;
    AnalyticsManager::Log("Gamepad_Event");
}

void GameAnalytics::SendAdsBundleEvent(std::string_view name, const AnalyticsFields& parameters) {
    AnalyticsManager::Log(name, parameters);
}

// The number sent is the value before the increment, so after Reset the actions go out as 0, 1, 2.
// An action held back by the flag uses up no number, and the sequence has no gaps.
void GameAnalytics::SendFirstSessionEvent(std::string_view action, bool firstRunBeforeFirstDrive) {
    if (!firstRunBeforeFirstDrive) return;
    AnalyticsManager::Log("FirstSessionEvent",
                          {{"Action", Text(action)}, {"ActionNumber", int32_t{FirstSessionActionNumber}}});
    ++FirstSessionActionNumber;
}

// True only while the save exists, the reached mark is unset and the session count is still zero;
// with no save loaded, actions are not reported.
bool GameAnalytics::IsFirstRunBeforeFirstDrive() {
    const PlayerProgress* progress = Progress();
    return progress && !progress->FirstSessionEventsData.IsFirstSessionReached && progress->SessionsCounter.Count == 0;
}

// The condition is worked out afresh at each call, so handlers hooked up early fall silent by
// themselves once MarkFirstSessionReached has run.
void GameAnalytics::SendFirstSessionEvent(std::string_view action) {
    SendFirstSessionEvent(action, IsFirstRunBeforeFirstDrive());
}

// Changes the loaded progress only; writing it to storage is not done here.
void GameAnalytics::MarkFirstSessionReached() {
    if (PlayerProgress* progress = Progress()) progress->FirstSessionEventsData.IsFirstSessionReached = true;
}

void GameAnalytics::SendOpenGarageEvent() { AnalyticsManager::Log("OpenGarage"); }

// Any action type other than OpenCustomization is reported as closing from the garage.
void GameAnalytics::SendCloseGarageEvent(bool sameModel, GarageCloseActionType actionType) {
    AnalyticsManager::Log("CloseGarage", {{"ModelCar", std::string(sameModel ? "same" : "different")},
                                          {"Type", std::string(actionType == GarageCloseActionType::OpenCustomization
                                                                   ? "Close_from_castomization"
                                                                   : "Close_from_garage")}});
}

void GameAnalytics::SendOpenErrorPopupEvent() { AnalyticsManager::Log("OpenErrorPopup"); }
void GameAnalytics::SendCloseErrorPopupEvent() { AnalyticsManager::Log("CloseErrorPopup"); }
void GameAnalytics::SendSevenDayRewardEvent(std::string_view action) {
    AnalyticsManager::Log("SevenDaysReward", "Action", Text(action));
}
void GameAnalytics::SendOpenSevenDayRewardPopupEvent(std::string_view source) {
    AnalyticsManager::Log("Open7DaysPopup", "Source", Text(source));
}
void GameAnalytics::SendCloseSevenDayRewardPopupEvent() { AnalyticsManager::Log("Close7DaysPopup"); }

// Returns true only when the event was logged, so the caller can tell a report from an attempt
// that found no progress, a later session or an unreadable audio status.
bool GameAnalytics::SendAudioSettingsEvent() {
    if (!GameContext::Instance || !GameContext::Instance->PlayerProgressService) return false;
    const PlayerProgress* progress = GameContext::Instance->PlayerProgressService->Progress.get();
    if (!progress || progress->SessionsCounter.Count != 0) return false;
    const float gameVolume = progress->SettingsData.globalVolume;
    // AudioStatusSource, when set, replaces the helper as the provider of the status.
    const AudioStatus status = AudioStatusSource ? AudioStatusSource(gameVolume)
                                                 : AudioAnalyticsHelper::GetAudioStatusForAnalytics(gameVolume);
    if (!status.Success()) return false;
    AnalyticsManager::Log("Audio_Settings",
                          {{"RingerMode", Text(RingerModeTypeName(status.RingerMode))},
                           {"GameVolumeRange", Text(AudioVolumeRangeName(status.GameVolumeRange))},
                           {"DeviceVolumeRange", Text(AudioVolumeRangeName(status.DeviceVolumeRange))}});
    return true;
}

// Match modes 0 to 2 have names; any other number gives the text "null".
std::string GameAnalytics::GetArenaLocation(int matchMode) {
    switch (matchMode) {
        case 0:
            return "death_match";
        case 1:
            return "endless";
        case 2:
            return "time_match";
        default:
            return "null";
    }
}

// Also resets the level state held by LevelsAnalytics, whose ID starts at 1 rather than 0.
// Counters kept in the player's progress, such as TotalRacesCount, are not touched.
void GameAnalytics::Reset() {
    SentOpenCarModels.clear();
    TapSpawnFromPause = IsChangingSceneScenario = IsChangingArenaLevel = false;
    FirstSessionActionNumber = 0;
    carName.clear();
    LevelsAnalytics::ID = 1;
    LevelsAnalytics::location.clear();
    gamepadSent = false;
}
