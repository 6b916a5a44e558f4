#pragma once

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "packages/drive/follow_camera_rig.h"

struct CameraSettingsData;

namespace drive {
class FollowCamera;
}

/// Puts the player's settings on a driving scene, when it starts and whenever they change: the mixer's volume, the
/// HUD's size, the touch steering, the performance mode and the chase camera. It lives on an object that stays
/// active while the HUD hides, so that what the pause menu changes shows on the paused scene at once.
class DrivingSettings : public engine::Component {
public:
    /// The HUD's canvas, whose reference width sets its size.
    engine::Ref<engine::Canvas> hudCanvas;
    /// The reference width at the smallest interface size: the HUD then draws at about half its size.
    static constexpr float kSmallestHudWidth = 3560;  ///< canvas units

    void Apply();
    /// The HUD's reference width for an interface scale of 0..1, from `drawnWidth` (1) to the smallest (0).
    static float HudReferenceWidth(float drawnWidth, float scale);
    /// The camera's settings as the player tuned `authored`.
    static drive::FollowCameraSettings TunedCamera(const drive::FollowCameraSettings& authored, float fieldOfViewOffset,
                                                   float distanceScale, float heightScale, float shakeScale);
    /// The same with the widest field of view and the g-force swing too.
    static drive::FollowCameraSettings TunedCamera(const drive::FollowCameraSettings& authored,
                                                   const CameraSettingsData& tuned);
    /// Metres per g the modified camera swings at a g-force affect of 1.
    static constexpr float kMostGForceShift = 0.5f;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

    void ApplyCamera();
    void ApplyDrawDistance();

    float drawnWidth_ = 0;  ///< the HUD's own reference width, taken at creation
    engine::Ref<drive::FollowCamera> camera_;
    drive::FollowCameraSettings authoredCamera_;
};
