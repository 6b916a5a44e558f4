/*
 * Gathers the events' registrations behind one call: the pictures first, then the window's card
 * template, then the accident and off-road scenarios.
 */
#include "content/scenarios/events/register_events.h"

#include "content/scenarios/events/accident_scenario.h"
#include "content/scenarios/events/event_pictures.h"
#include "content/scenarios/events/events_window.h"
#include "content/scenarios/events/off_road_scenario.h"

namespace content::events {

void RegisterEvents() {
    RegisterEventPictures();
    RegisterEventsWindow();
    RegisterAccidentScenario();
    RegisterOffRoadScenario();
}

}  // namespace content::events
