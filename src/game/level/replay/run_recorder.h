#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/single.h"

namespace drive {
class CarController;
class FollowCamera;
}  // namespace drive
namespace engine {
class Camera;
class Object;
class Transform;
}  // namespace engine
class CarRecorder;
class UIJoystick;
class cameraRecorder;

/// The scene's front of the car recorder: it puts a recorder on every player's car, starts, stops and plays
/// recordings, loads built-in ones, and swaps the driving camera for a free cinematic camera and back. Developers
/// drive it from the keyboard as well: O records, L stops, J loads, H and N swap the cameras, R respawns.
class runRecorder : public engine::Single<runRecorder> {
public:
    /// Which built-in recording `loadRecord` loads, from the resource "Records/record " + this; empty: none.
    std::string nameRecord;
    engine::Ref<drive::CarController> car;
    engine::Ref<drive::FollowCamera> vehicleCam;  ///< the driving camera the cinematic one replaces
    engine::Ref<CarRecorder> recorder;            ///< on the current car
    engine::Ref<engine::Object> canvas;           ///< the HUD, hidden while the cinematic camera shows
    bool recorded = false;                        ///< a recording was started in this scene
    engine::Ref<engine::Transform> cinematicCam;
    engine::Ref<cameraRecorder> rCam;
    engine::Ref<engine::Camera> cinematicCamComp;
    bool nowPlayingRecord = false;
    bool useGamepad = false;       ///< the free camera takes the gamepad
    bool useMobileButton = false;  ///< the cinematic camera is steered by on-screen controls
    engine::Ref<engine::Object> mobileCanvas;
    engine::Ref<UIJoystick> joyLeft;   ///< flies the cinematic camera in mobile mode
    engine::Ref<UIJoystick> joyRight;  ///< turns it
    float upMovement = 0;              ///< -1, 0, 1: the cinematic camera rises or sinks
    float fieldMovement = 0;           ///< -1, 0, 1: the cinematic camera widens or narrows
    bool nowRecord = false;
    /// Raised when the driving camera is back: the player's record window ends its recording on it.
    engine::Event<> OnDrivingCameraBack;

    /// Takes the level driver's car and gives it a fresh recorder.
    void assignCar();
    /// Makes the respawn button wait and toggles recording: a second call ends and saves the recording.
    void startRecord();
    /// Ends playback and makes the respawn button work again.
    void stopRecord();
    void playRecord();
    void saveRecord() {}
    void loadRecord();
    /// Shows the cinematic camera in place of the driving camera; a second call changes nothing.
    void hideVehicleCam();
    /// Returns to the driving camera; without a cinematic view shown it leaves the cameras where they are.
    void showVehicleCam();
    /// Puts the cinematic camera's rig behind and above the car and turns the camera to look at it; the camera's
    /// look angles then turn from there.
    void freeLookCamToCar();
    bool CinematicShown() const { return cinematicShown_; }
    /// Asks the ad policy for an interstitial between a take and its replay; without ads, nothing.
    static void RequestInterstitial();

private:
    void OnStart() override;
    void OnFrame() override;
    void ReadKeys();
    void SetHubInteractive(bool interactive);

    engine::Ref<engine::Object> saveParent;  ///< the driving camera's parent while the cinematic view shows
    bool cinematicShown_ = false;            ///< `saveParent` holds a parent (empty: the scene root)
};
