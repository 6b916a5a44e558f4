#pragma once

namespace engine {
class Object;
}

namespace content {

/// Fills the bot marker's full-screen view: a pointer with an icon and the distance, held inside the HUD's margins,
/// with the arrow that circles it toward the leading opponent.
void BuildBotMarkerView(engine::Object& view);
/// Fills the checkpoint marker's full-screen view: a pin over the checkpoint with the distance over it.
void BuildCheckpointMarkerView(engine::Object& view);

}  // namespace content
