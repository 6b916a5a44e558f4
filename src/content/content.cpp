#include "content/content.h"

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_template.h"
#include "content/maps/gridmap.h"
#include "content/maps/render_showcase.h"
#include "content/settings/project_settings.h"
#include "engine/scene/scene.h"
#include "framework/core/load_time_hooks.h"

namespace content {

void RegisterAll() {
    RegisterProjectSettings();
    // Build order matters: 0 is the boot scene and 1 the main menu, which the game shell fills.
    engine::Scenes::Register("InitScene", [](engine::Scene&) {});
    engine::Scenes::Register("MainMenu", [](engine::Scene&) {});
    RegisterGridmap();
    RegisterRenderShowcase();
    RegisterCarCatalogue();
    RegisterCarTemplates();
    framework::InstallLoadTimeHooks();
}

}  // namespace content
