#include "content/content.h"

#include "content/settings/project_settings.h"
#include "engine/scene/scene.h"

namespace content {

void RegisterAll() {
    RegisterProjectSettings();
    // The boot scene; the game shell fills it.
    engine::Scenes::Register("InitScene", [](engine::Scene&) {});
}

}  // namespace content
