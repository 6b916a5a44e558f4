#pragma once

#include "engine/scene/component.h"
#include "game/level/cameras/camera_state.h"

class CameraChangeViewController;

/// The view a scene starts in, when it is not the close chase view: set once the first frame has ended, after the
/// view switcher has bound the first car.
class CameraStartPreset : public engine::Component {
public:
    CameraState _cameraState = CameraState::FarCamera;
    engine::Ref<CameraChangeViewController> _viewController;  ///< the scene's switcher when empty

private:
    void OnStart() override;

    engine::Routine ApplyAfterFirstFrame();
};
