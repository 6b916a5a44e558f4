#include "content/scenarios/events/register_events.h"

#include "content/scenarios/events/accident_scenario.h"
#include "content/scenarios/events/event_pictures.h"
#include "content/scenarios/events/events_window.h"

namespace content::events {

void RegisterEvents() {
    RegisterEventPictures();
    RegisterEventsWindow();
    RegisterAccidentScenario();
}

}  // namespace content::events
