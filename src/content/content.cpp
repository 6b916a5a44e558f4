#include "content/content.h"

#include "content/screens/kit/gallery.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace content {

void RegisterAll() {
    engine::Ui::Install();
    // The boot scene; the game shell fills it.
    engine::Scenes::Register("InitScene", [](engine::Scene&) {});
    engine::Scenes::Register("ui gallery", kit::BuildGallery);
}

}  // namespace content
