#pragma once

namespace engine {
class Object;
}

namespace content {

/// The main camera and its four views, the free camera of the drone and the speed photo, slow motion, and the HUD's
/// buttons and overlays for all of them. `hud` is the driving HUD's root. Returns the main camera's object.
engine::Object& BuildCameraViews(engine::Object& hud);

}  // namespace content
