#include "content/content.h"

#include "content/maps/render_showcase.h"
#include "engine/scene/scene.h"

namespace content {

void RegisterAll() {
    // The boot scene; the game shell fills it.
    engine::Scenes::Register("InitScene", [](engine::Scene&) {});
    RegisterRenderShowcase();
}

}  // namespace content
