#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Camera;
}

namespace framework {

/// The visible world of the scene's main camera, for flat scenes seen through a parallel projection: its edges, its
/// size and conversions between the screen (pixels from the bottom left) and the world. The view is taken as
/// unrotated, looking along +z.
namespace GetScreen {
/// The camera tagged "MainCamera"; else the first named "Main Camera"; else the first; nullptr without one.
engine::Camera* FindCamera();
engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen);
engine::Vec3 WorldToScreenPoint(engine::Vec3 world);
float Left();
float Right();
float Bottom();
float Top();
float Width();
float Height();
/// The lower-left and upper-right world corners of `camera`'s view, at its depth.
engine::Vec3 MinWorld(const engine::Camera& camera);
engine::Vec3 MaxWorld(const engine::Camera& camera);
}  // namespace GetScreen

/// What the platform says about the screen beyond its size: the safe area (the part not under a notch, rounded
/// corners or system bars) and whether the device turns between landscape and portrait. A desktop window has the
/// whole window safe and does not turn; tests may say otherwise.
namespace ScreenPlatform {
/// In pixels from the bottom left.
engine::Rect SafeArea();
/// Nothing returns to the whole screen.
void SetSafeArea(std::optional<engine::Rect> area);
bool CanRotate();
void SetCanRotate(bool canRotate);
bool IsLandscape();
}  // namespace ScreenPlatform

}  // namespace framework
