#pragma once

namespace engine {
class Scene;
}

namespace content::kit {

/// "ui gallery": one panel with every control of the kit and text in every script the game ships, for a look at
/// the kit as a whole and for checks that drive it with real keys and mouse.
void BuildGallery(engine::Scene& scene);

}  // namespace content::kit
