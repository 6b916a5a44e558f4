/*
 * Quit listeners run before the save, so preferences they set are stored.
 */
#include "framework/core/application_event_agent.h"

#include "engine/storage/preferences.h"

namespace framework {

void ApplicationEventAgent::OnAppQuit() {
    applicationQuit.Invoke();
    engine::Preferences::Save();
}

}  // namespace framework
