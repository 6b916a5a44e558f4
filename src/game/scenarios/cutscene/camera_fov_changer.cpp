#include "game/scenarios/cutscene/camera_fov_changer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/level/cameras/camera_change.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "packages/drive/follow_camera.h"

void CameraFOVChanger::OnCreate() { Listen(cameraChange::OnClick, &CameraFOVChanger::StopChange); }

void CameraFOVChanger::OnStart() {
    _gravityNew = _gravityStandart * _gravityCoefficient;
    if (_vehicleCamera) return;
    for (engine::Camera* camera : engine::Camera::Sorted())
        if (drive::FollowCamera* follow = camera->Owner().Get<drive::FollowCamera>()) {
            _vehicleCamera = follow;
            break;
        }
}

void CameraFOVChanger::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().Get<softCollisionChecker>()) return;
    checkerInside_ = other;
    CameraState view = CameraChangeViewController::GetCameraState();
    if (view == CameraState::DriverCamera || view == CameraState::HoodCamera || _currentState != FOVState::Idle) return;
    drive::FollowCamera* camera = _vehicleCamera.Get();
    if (!camera) return;
    _timer = _transitionTimer = _stayCheckTimer = 0;
    _originalMinFOV = camera->settings.fieldOfView;
    _originalMaxFOV = camera->settings.fieldOfView + camera->settings.speedFieldOfView;
    _currentState = FOVState::TransitionToTarget;
}

void CameraFOVChanger::OnTriggerExit(engine::Collider& other) {
    if (checkerInside_.Get() == &other) checkerInside_ = nullptr;
}

void CameraFOVChanger::SetFields(float fromMin, float fromMax, float toMin, float toMax, float t) {
    drive::FollowCamera& camera = *_vehicleCamera;
    float low = fromMin + (toMin - fromMin) * t;
    float high = fromMax + (toMax - fromMax) * t;
    camera.settings.fieldOfView = low;
    camera.settings.speedFieldOfView = high - low;
}

void CameraFOVChanger::OnFrame() {
    if (!_vehicleCamera) return;
    float dt = engine::Time::Delta();
    bool stayMode = _mode == FOVChangeMode::StayInCollider;
    if (stayMode && checkerInside_) _stayCheckTimer = 0;
    if (stayMode && (_currentState == FOVState::TransitionToTarget || _currentState == FOVState::WaitingAtTarget)) {
        _stayCheckTimer += dt;
        if (_stayCheckTimer >= _transitionSpeed) {
            _transitionTimer = 0;
            _currentState = FOVState::TransitionToOriginal;
        }
    }
    switch (_currentState) {
        case FOVState::TransitionToTarget: {
            _transitionTimer += dt * _transitionSpeed;
            float t = std::clamp(_transitionTimer, 0.0f, 1.0f);
            SetFields(_originalMinFOV, _originalMaxFOV, _minTargetFOV, _maxTargetFOV, t);
            if (t >= 1) {
                _currentState = FOVState::WaitingAtTarget;
                _timer = 0;
            }
            break;
        }
        case FOVState::WaitingAtTarget:
            if (!stayMode) {
                _timer += dt;
                if (_timer >= _duration) {
                    _transitionTimer = 0;
                    _currentState = FOVState::TransitionToOriginal;
                }
            }
            break;
        case FOVState::TransitionToOriginal: {
            _transitionTimer += dt * _transitionSpeed;
            float t = std::clamp(_transitionTimer, 0.0f, 1.0f);
            SetFields(_minTargetFOV, _maxTargetFOV, _originalMinFOV, _originalMaxFOV, t);
            if (t >= 1) _currentState = FOVState::Idle;
            break;
        }
        case FOVState::Idle:
            break;
    }
}
