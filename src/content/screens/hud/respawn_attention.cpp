/*
 * Finds the HUD object named "Respawn" and gives it a bounce component, then an animation
 * component that refers to that bounce; without such an object the HUD stays unchanged.
 */
#include "content/screens/hud/respawn_attention.h"

#include "engine/scene/object.h"
#include "game/hud/views/bounce_attention.h"
#include "game/hud/views/respawn_button_animation.h"

namespace content {

void BuildRespawnAttention(engine::Object& hud) {
    engine::Object* button = hud.Find("Respawn");
    if (!button) return;
    BounceAttention& bounce = button->Add<BounceAttention>();
    button->Add<RespawnButtonAnimation>(
        [&](RespawnButtonAnimation& animation) { animation._bounceAttention = bounce; });
}

}  // namespace content
