#pragma once

namespace engine {
class Object;
}

namespace content {

/// The HUD's short messages about the player's car ("Flat tyre!"), one template per wheel, each showing itself for
/// a few seconds at the top of the screen.
void RegisterCarMessages();
/// Makes the HUD's message strip, where the car's live state puts its messages.
void BuildCarMessages(engine::Object& hud);

}  // namespace content
