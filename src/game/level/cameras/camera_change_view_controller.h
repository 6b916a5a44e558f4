#pragma once

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/level/cameras/camera_state.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine
namespace drive {
class CarController;
class FollowCamera;
}  // namespace drive
namespace CameraRig {
class ObsticleDetector;
}
enum class MenuPanelType : int;

/// Moves the one main camera between the four views: the chase camera close and far behind, a view from the hood
/// and the driver's seat. In the chase views the camera is free and the chase rig places it; on the hood and in the
/// seat it rides inside the car, so it is drawn where the car is drawn, and is taken out again before the car goes.
class CameraChangeViewController : public engine::Component {
public:
    static inline engine::Event<CameraState> OnChangeCameraView;
    static inline engine::Ref<CameraChangeViewController> _instance;

    /// How much farther and higher the far view sits than the close one.
    float farDistanceScale = 1.6f;
    float farHeightScale = 1.35f;
    float insideFieldOfView = 75;   ///< degrees, hood and driver's views
    float driverNearPlane = 0.01f;  ///< m: the dashboard is close
    float hoodNearPlane = 0.2f;
    float chaseNearPlane = 0.1f;

    engine::Ref<drive::FollowCamera> cam;
    engine::Ref<CameraRig::ObsticleDetector> detector;  ///< keeps the chase views out of walls
    engine::Ref<engine::Camera> camMain;
    int changeN = 0;
    CameraState cameraState = CameraState::None;
    engine::Ref<engine::Transform> carHoodTransform;  ///< the car's first child: the hood view's parent
    engine::Ref<engine::Object> driverCam;            ///< the anchor made in each car, at its origin
    engine::Vec3 hoodCameraPosition{0};               ///< in the car's first child
    engine::Vec3 driverCameraPosition{0};             ///< in the car: the driver's eyes
    engine::Vec3 defCameraPosition{0};
    float closeDistance = 5.5f;  ///< m, from the car's record
    float closeHeight = 1.75f;
    /// The player's camera settings: times the chase views' distance and height.
    float playerDistanceScale = 1;
    float playerHeightScale = 1;

    static CameraState GetCameraState();
    void ChangeState(CameraState state);
    void ChangeState(int count);
    void ResetCamera() { ChangeState(CameraState::CloseCamera); }
    /// Puts the main camera back at the scene's root, out of any car.
    void ReleaseCamera();
    /// Takes the player's distance and height scales and puts a chase view where they say at once.
    void SetPlayerScale(float distanceScale, float heightScale);
    /// Binds the views to `car`: its anchor, its hood and its record's offsets.
    void UpdateVariables(engine::Object& car);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void NextView();
    void CarChanged(drive::CarController& car);
    void MenuPanelOpened(MenuPanelType panel);
    void Rebind(engine::Object& car);
    void ChangeCameraPosition(CameraState state);
    void PlaceChase(bool far);
    /// Each frame's end, before anything dies: a camera inside a car that is going is taken out first.
    engine::Routine GuardAgainstCarDestruction();
    engine::Object* Car() const;

    engine::Ref<engine::Object> boundCar_;
};
