#include "content/content.h"

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_template.h"
#include "content/maps/gridmap.h"
#include "content/maps/render_showcase.h"
#include "content/screens/kit/gallery.h"
#include "content/settings/project_settings.h"
#include "content/sounds/car_audio_rig.h"
#include "content/sounds/car_sounds.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "framework/core/load_time_hooks.h"
#include "packages/drive/car_controller.h"

namespace content {

void RegisterAll() {
    RegisterProjectSettings();
    engine::Ui::Install();
    drive::CarController::Keyboard() = {engine::Input::Key, engine::Input::KeyDown};
    // Build order matters: 0 is the boot scene and 1 the main menu, which the game shell fills.
    engine::Scenes::Register("InitScene", [](engine::Scene&) {});
    engine::Scenes::Register("MainMenu", [](engine::Scene&) {});
    RegisterGridmap();
    RegisterRenderShowcase();
    // The gallery stands in front of the showcase's lit car, as menus will in the game.
    engine::Scenes::Register("ui gallery", [](engine::Scene& scene) {
        kit::BuildGallery(scene);
        engine::Scenes::Load("render showcase", engine::LoadMode::Additive);
    });
    RegisterCarCatalogue();
    RegisterCarTemplates();
    RegisterCarSounds();
    RegisterEngineEmitterTemplates();
    framework::InstallLoadTimeHooks();
}

}  // namespace content
