#pragma once

namespace playtest {

/// The steps and report fields about the cameras: `speed_photo`, `teleport`, `change_car` and the `camera`
/// report.
void AddCameraSteps();

}  // namespace playtest
