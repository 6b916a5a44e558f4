#include "content/content.h"

#include "content/maps/render_showcase.h"
#include "content/screens/kit/gallery.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace content {

void RegisterAll() {
    engine::Ui::Install();
    // The boot scene; the game shell fills it.
    engine::Scenes::Register("InitScene", [](engine::Scene&) {});
    RegisterRenderShowcase();
    // The gallery stands in front of the showcase's lit car, as menus will in the game.
    engine::Scenes::Register("ui gallery", [](engine::Scene& scene) {
        kit::BuildGallery(scene);
        engine::Scenes::Load("render showcase", engine::LoadMode::Additive);
    });
}

}  // namespace content
