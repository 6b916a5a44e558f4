#pragma once

#include "engine/core/event.h"
#include "engine/scene/single.h"

namespace engine {
class Camera;
class CanvasGroup;
class Object;
class Text;
}  // namespace engine
class FreelookCamera;

/// The two views that leave the car: the drone, flown freely round a standing or frozen scene, and the speed photo
/// a speed gate takes of the passing car. Both hand the picture to the free camera rig and take it back, hide the
/// HUD and, while the car is moving or crumpling, stop time so that the moment holds still.
class levelCameras : public engine::Single<levelCameras> {
public:
    static constexpr float kMovingKmh = 2;  ///< at this speed and above the drone freezes time
    static inline engine::Event<bool> OnEnableDron;

    engine::Ref<engine::Object> freeCam;  ///< the free camera rig, inactive while unused
    engine::Ref<FreelookCamera> freeCamMain;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Object> hud;  ///< the HUD root
    engine::Ref<engine::Object> droneCanvas;
    engine::Ref<engine::CanvasGroup> droneGroup;   ///< the drone overlay's fade, for the clean-picture switch
    engine::Ref<engine::Object> gameTitle;         ///< shown over a clean drone picture
    engine::Ref<engine::CanvasGroup> cleanToggle;  ///< the switch itself stays faintly in view, to switch back
    engine::Ref<engine::Object> speedCamCanvas;
    engine::Ref<engine::Text> speedCamSpeedText;
    engine::Ref<engine::Text> rewardCamSpeedText;
    engine::Ref<engine::Object> speedMarkerObject;  ///< the gate that took the photo, hidden meanwhile

    bool DroneOpen() const { return droneOpen_; }
    bool SpeedCamOpen() const { return speedCamOpen_; }
    void openDrone();
    void closeDrone();
    /// Hides the drone's controls for a clean picture, or brings them back.
    void alphaDroneChange();
    /// A speed gate's photo: the speed and the reward on the photo overlay.
    void ShowSpeedPanelResult(float speed, float reward);
    void openSpeedCam();
    void clickCloseSpeedCam();

private:
    /// Puts the free camera `up` m above and `back` m behind, `right` m right of the car, looking at it.
    void PlaceFreeCamera(float up, float back, float right, float pitch);
    void HandOver(bool toFreeCamera);
    static bool CarIsBusy();
    static void StopTime();
    static void RunTimeIfStopped();

    bool droneOpen_ = false;
    bool speedCamOpen_ = false;
    bool keyboardDrove_ = false;  ///< the keyboard drove the car before the free camera took the keys
};
