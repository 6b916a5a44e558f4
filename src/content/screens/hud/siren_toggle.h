#pragma once

namespace engine {
class Object;
}

namespace content {

/// The siren's switch in the HUD's top left row, shown only while the player's car carries a siren.
void BuildSirenToggle(engine::Object& hud);

}  // namespace content
