/*
 * Converts between view values, the counter that steps through them and their names.
 */
#include "game/level/cameras/camera_state.h"

// From the hood, 2 + 1 = 3 gives DriverCamera (-1), and one more step gives 0, CloseCamera. Counts
// below -1, None included, also give CloseCamera, so None is never returned.
CameraState CameraStateFromCount(int count) {
    constexpr int kPastLastView = 3;
    if (count >= kPastLastView) return CameraState::DriverCamera;
    if (count < static_cast<int>(CameraState::DriverCamera)) return CameraState::CloseCamera;
    return static_cast<CameraState>(count);
}

CameraState NextCameraState(CameraState state) { return CameraStateFromCount(static_cast<int>(state) + 1); }

const char* CameraStateName(CameraState state) {
    switch (state) {
        case CameraState::DriverCamera:
            return "driver";
        case CameraState::CloseCamera:
            return "close";
        case CameraState::FarCamera:
            return "far";
        case CameraState::HoodCamera:
            return "hood";
        case CameraState::None:
            break;
    }
    return "none";
}
