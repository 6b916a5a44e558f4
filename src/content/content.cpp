#include "content/content.h"

#include "engine/scene/scene.h"

namespace content {

void RegisterAll() {
    // The boot scene; the game shell fills it.
    engine::Scenes::Register("InitScene", [](engine::Scene&) {});
}

}  // namespace content
