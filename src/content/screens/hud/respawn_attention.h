#pragma once

namespace engine {
class Object;
}

namespace content {

/// Makes the HUD's respawn button bounce while anything asks for it, a dead engine first of all.
void BuildRespawnAttention(engine::Object& hud);

}  // namespace content
