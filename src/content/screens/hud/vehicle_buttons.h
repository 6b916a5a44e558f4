#pragma once

namespace engine {
class Object;
}

namespace content {

/// The special cars' own buttons on the HUD's right edge, beside the winch: fly for the flying car and fire for the
/// tank. Each shows only while the player's car carries what it works.
void BuildVehicleButtons(engine::Object& hud);

}  // namespace content
