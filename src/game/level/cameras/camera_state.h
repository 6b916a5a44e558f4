#pragma once

#include <cstdint>

/// The player's views of the car, in the order the camera button steps through them: close chase, far chase, on the
/// hood, in the driver's seat, then close again.
enum class CameraState : int32_t { None = -2, DriverCamera = -1, CloseCamera = 0, FarCamera = 1, HoodCamera = 2 };

/// The view a next-view request leads to from `state`; anything past the hood is the driver's seat.
CameraState NextCameraState(CameraState state);
/// A counter value as a view: 3 and above wrap to the driver's view, as the view counter does.
CameraState CameraStateFromCount(int count);
const char* CameraStateName(CameraState state);
