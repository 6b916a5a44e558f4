#pragma once

#include "engine/math/vector.h"

/// What the demo scripts read of the mouse: "Mouse X" and "Mouse Y" as the pointer's move this frame while a button
/// is held (a tenth of a pixel a unit, up positive), and the wheel's steps.
namespace DemoInput {
engine::Vec2 MouseAxes();
float ScrollSteps();
bool MouseButtonHeld();
bool MouseButtonDown();
}  // namespace DemoInput
