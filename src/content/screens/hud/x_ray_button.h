#pragma once

namespace engine {
class Object;
}

namespace content {

/// The x-ray view of a driving scene, and its button under the flow view's: the car's tyres, engine and cabin
/// glow through the body.
void BuildXRay(engine::Object& hud);

}  // namespace content
