#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "game/services/analytics_fields.h"
#include "game/services/interstitial_source.h"

struct AudioStatus;
struct CarData;
class ScenarioArgs;

/// The game's analytics events, one sender each, so that no other code builds an event. Field names are sent as
/// written here; the car-name field starts with a Cyrillic capital Es, as the reports downstream expect it.
class GameAnalytics {
public:
    static constexpr const char* SCENARIO_MODE_NAME = "scenarios";
    static constexpr const char* TLE_MODE_NAME = "TLE";
    static constexpr const char* CarNameField = "\u0421ar_Name";

    enum class TleFinishResult { none, completed, fail, restart, change_car };
    enum class TlePreStartScreenAction { none, show, close };
    enum class GarageCloseActionType { SpawnCar, OpenCustomization };
    enum class MissionType { Rally = 0, Jump = 1 };

    static inline std::set<std::string, std::less<>> SentOpenCarModels;
    static inline bool TapSpawnFromPause = false, IsChangingSceneScenario = false, IsChangingArenaLevel = false;
    static inline int FirstSessionActionNumber = 0;

    /// The car the events name; null goes back to the car of `config::curcar`.
    static void SetCurrentCar(const CarData* car);
    /// The named car, else the catalogue's record of `config::curcar`, else "null".
    static std::string CarName();

    /// A drive begins; counts the race in the save game and tells the rating prompt.
    static void SendLevelStartEvent(int id, std::string_view mode, std::string_view location, std::string_view road,
                                    int timeSeconds);
    /// Adds one to the save game's count of races and returns it; 0 without a save game.
    static int GetTotalRacesNumber();
    static void SendChangeCarEvent(std::string_view name, std::string_view price, std::string_view custom);
    static void SendFunctionEvent(std::string_view type, std::string_view mode);
    static void SendOpenCarEvent(std::string_view carModel, std::string_view openAction);
    static void SendInterstitialTriggerEvent(bool shown, InterstitialSource source);
    static void SendLevelCompletedEvent(int level, std::string_view locationName);
    /// A time-limited event's level starts again; and one ends with `result`.
    static void SendTleStartEvent(const ScenarioArgs& args);
    static void SendTleFinishEvent(const ScenarioArgs& args, TleFinishResult result);
    /// The prestart screen of a time-limited event was shown or closed, and by which button.
    static void SendTlePreStartScreenEvent(TlePreStartScreenAction action, std::string_view tleName,
                                           std::string_view button);
    static void SendArenaFinishEvent(std::string_view location, std::string_view action);
    /// A mission of the active map begins, and one ends, finished or not.
    static void SendMissionStartEvent(MissionType missionType, int missionID);
    static void SendMissionFinishEvent(MissionType missionType, int missionID, bool finished);
    /// The map a mission is on, by the scene's name: "utah", "michigan", or "null" elsewhere.
    static std::string GetMissionLocation(std::string_view sceneName);
    /// "rally", "jump", or "null" for a kind with no name.
    static std::string GetMissionType(MissionType missionType);
    static void SendGamepadEvent();
    static void SendAdsBundleEvent(std::string_view name, const AnalyticsFields& parameters);
    /// Only during the first run, before its first drive.
    static void SendFirstSessionEvent(std::string_view action, bool firstRunBeforeFirstDrive);
    /// The same, asking the save game whether this is the first run before its first drive.
    static void SendFirstSessionEvent(std::string_view action);
    static bool IsFirstRunBeforeFirstDrive();
    /// The first drive has begun: no more first-session events, in this run or any later one.
    static void MarkFirstSessionReached();
    static void SendOpenGarageEvent();
    static void SendCloseGarageEvent(bool sameModel, GarageCloseActionType actionType);
    static void SendOpenErrorPopupEvent();
    static void SendCloseErrorPopupEvent();
    static void SendSevenDayRewardEvent(std::string_view action);
    static void SendOpenSevenDayRewardPopupEvent(std::string_view source);
    static void SendCloseSevenDayRewardPopupEvent();
    /// The ringer, device and game volume ranges; only in the first session, with a save game and a readable status.
    static bool SendAudioSettingsEvent();
    /// Reads the device's audio status for a game volume of 0..1; tests stand in a phone here.
    static inline std::function<AudioStatus(float gameVolume)> AudioStatusSource;
    /// The arena's location of a match mode: "death_match", "endless", "time_match" or "null".
    static std::string GetArenaLocation(int matchMode);

    /// The run's state back to its start.
    static void Reset();

private:
    static inline std::string carName;
    static inline bool gamepadSent = false;
};
