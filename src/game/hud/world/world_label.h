#pragma once

#include "engine/math/vector.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace worldLabel {

/// A label's anchored position for a viewport point (0..1 each way) on a HUD of `size`, from the HUD's middle.
engine::Vec2 AnchoredPosition(engine::Vec2 viewport, engine::Vec2 size);

/// Puts `label` over the world point `at` as `view` sees it, on the HUD rectangle `hud`. Behind the camera the
/// projection would mirror the label onto the screen, so there it shrinks to nothing instead. Gives whether the
/// point is in front of the camera.
bool Follow(engine::RectTransform& label, engine::Vec3 at, const engine::Camera& view,
            const engine::RectTransform* hud);

}  // namespace worldLabel
