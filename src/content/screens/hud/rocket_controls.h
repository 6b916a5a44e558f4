#pragma once

namespace engine {
class Object;
}

namespace content {

/// The rocket car's controls on the HUD's left edge, above the steering: jump and hover, boost with its charges,
/// wall drive, the landing assist, and the cold-gas gauge. Each shows itself only on a rocket car.
void BuildRocketControls(engine::Object& hud);

}  // namespace content
