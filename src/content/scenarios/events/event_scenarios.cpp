/*
 * Turns two constant descriptions, one for each event's own scenario, into shared scenario data,
 * and lists what the events can run. Each accessor builds its data on the first call and hands out
 * the same object afterwards, so pointers from one accessor compare equal. `EventScenarios` puts
 * those two first and then adds the menu scenarios that the event list names.
 */
#include "content/scenarios/events/event_scenarios.h"

#include "content/scenarios/events/event_pictures.h"
#include "content/scenarios/scenario_catalogue.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

namespace content::events {

namespace {

// What differs between the events; `Make` fills in what they share. The pointers are not owned and
// here point at literals and constants that live as long as the program.
struct Description {
    const char* name;
    const char* nameKey;
    const char* scene;
    int car;
    const char* location;
    const char* picture;
    const char* closedPicture;
};

// The open picture serves twice, as the scenario's icon and as its level sprite; the closed one is
// used for the inactive sprite.
std::shared_ptr<const ScenarioData> Make(const Description& d) {
    auto data = std::make_shared<ScenarioData>();
    data->ScenarioName = d.name;
    data->ScenarioNameUIKey = d.nameKey;
    data->ScenarioIcon = d.picture;
    data->DefaultCarFromMenu = d.car;
    data->ForceCarSetter = true;
    data->LocationAnalyticsName = d.location;
    data->LevelSprite = d.picture;
    data->InactiveLevelSprite = d.closedPicture;
    // All levels run in one scene, so its name is repeated once per level: `kEventLevels` is 10,
    // which gives ten equal entries.
    data->_scenes.assign(kEventLevels, d.scene);
    return data;
}

const Description kCrazyDriver{"Accident Scenario_Crazy Driver",
                               "scenario_crazy_driver",
                               kAccidentScene,
                               kCrazyDriverCar,
                               "crazy_driver",
                               kCrazyDriverPicture,
                               kCrazyDriverClosedPicture};
const Description kOffRoad{"Michigan_OffRoad",  "scenario_off_road", kOffRoadScene,        kOffRoadCar,
                           "michigan_off_road", kOffRoadPicture,     kOffRoadClosedPicture};

}  // namespace

// The twins are the same runs: an event keeps one scenario whatever the remote scenario variant.
std::shared_ptr<const ScenarioData> CrazyDriverScenario() {
    static const auto data = Make(kCrazyDriver);
    return data;
}
std::shared_ptr<const ScenarioData> CrazyDriverScenarioVariantG() {
    // A separate object from the one `CrazyDriverScenario` returns: the contents match but the
    // pointers differ, so compare the two by name.
    static const auto data = Make(kCrazyDriver);
    return data;
}
std::shared_ptr<const ScenarioData> OffRoadScenario() {
    static const auto data = Make(kOffRoad);
    return data;
}
std::shared_ptr<const ScenarioData> OffRoadScenarioVariantG() {
    static const auto data = Make(kOffRoad);
    return data;
}

// The result is a snapshot: it reflects the save as it is at the call, and a later change of the
// event list needs a new call.
std::vector<std::shared_ptr<const ScenarioData>> EventScenarios() {
    std::vector<std::shared_ptr<const ScenarioData>> scenarios{OffRoadScenario(), CrazyDriverScenario()};
    // An event may also run a scenario of the menu's page, found by its name.
    const PlayerProgress* save = GameContext::LoadedProgress();
    // Without a loaded save the default events stand in, so the list can be built before there is
    // any progress. It is held by value, which keeps it alive through the loop.
    const std::deque<TimeLimitedEventsData::EventData> events =
        save ? save->TimeLimitedEventsData.Events : TimeLimitedEventsData::DefaultEvents();
    // An event whose name matches no card, or whose card has no data, adds nothing. The off-road
    // and crazy driver runs are in the list already, whatever the events name.
    for (const TimeLimitedEventsData::EventData& event : events)
        if (const scenarios::Card* card = scenarios::Find(event.ScenarioName); card && card->data)
            scenarios.push_back(card->data);
    return scenarios;
}

std::vector<EventPicture> EventPosters() {
    return {{"OFF-ROAD", kOffRoadPicture}, {"CRAZY DRIVER", kCrazyDriverPicture}};
}

}  // namespace content::events
