#pragma once

// The scenarios the time-limited events run, and what the events' screens show of them.

#include <memory>
#include <string>
#include <vector>

struct ScenarioData;

namespace content::events {

inline constexpr const char* kAccidentScene = "AccidentScenario";
inline constexpr const char* kOffRoadScene = "Michigan OffRoad";
inline constexpr int kEventLevels = 10;
inline constexpr int kCrazyDriverCar = 66;
inline constexpr int kOffRoadCar = 57;

/// "Accident Scenario_Crazy Driver": ten levels of the accident scene, in the event car 66.
std::shared_ptr<const ScenarioData> CrazyDriverScenario();
std::shared_ptr<const ScenarioData> CrazyDriverScenarioVariantG();
/// "Michigan_OffRoad": ten levels through Michigan's forest, in the off-roader 57.
std::shared_ptr<const ScenarioData> OffRoadScenario();
std::shared_ptr<const ScenarioData> OffRoadScenarioVariantG();

/// Every scenario an event may run, for the events window to find them by name.
std::vector<std::shared_ptr<const ScenarioData>> EventScenarios();

/// An event's picture behind its prestart screen.
struct EventPicture {
    std::string eventName;
    std::string picture;
};
std::vector<EventPicture> EventPosters();

}  // namespace content::events
