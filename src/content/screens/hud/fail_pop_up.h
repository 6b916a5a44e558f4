#pragma once

namespace engine {
class Object;
}

namespace content {

/// The fail pop-up of scenario levels over the HUD, hidden: skip for an ad, change car, close; the skip's
/// confirmation and the no-ad notice. Returns its root.
engine::Object& BuildFailPopUp(engine::Object& hud);

}  // namespace content
