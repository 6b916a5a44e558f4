/*
 * Waits for the first frame's end, then applies the preset view through the assigned switcher or,
 * failing that, the shared one.
 */
#include "game/level/cameras/camera_start_preset.h"

#include "game/level/cameras/camera_change_view_controller.h"

void CameraStartPreset::OnStart() { StartRoutine(ApplyAfterFirstFrame()); }

engine::Routine CameraStartPreset::ApplyAfterFirstFrame() {
    co_await engine::EndOfFrame();
    if (!_viewController) _viewController = CameraChangeViewController::_instance;
    if (CameraChangeViewController* views = _viewController.Get()) views->ChangeState(_cameraState);
}
