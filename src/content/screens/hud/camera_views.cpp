#include "content/screens/hud/camera_views.h"

#include "content/screens/hud/hud_buttons.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "game/layers/game_layers.h"
#include "game/level/cameras/camera_change.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/level/cameras/freelook_camera.h"
#include "game/level/cameras/hood_camera_rig.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/cameras/obsticle_detector.h"
#include "game/level/controls/touch_driving.h"
#include "game/level/controls/ui_joystick.h"
#include "game/level/modes/level_modes.h"
#include "game/level/slow_motion/force_time.h"
#include "game/level/slow_motion/slow_motion_turn.h"
#include "packages/drive/follow_camera.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

constexpr float kFarPlane = 5000;              ///< m: the farthest render distance; the settings draw it nearer
constexpr float kFreeCameraFieldOfView = 54;   ///< degrees
constexpr float kFreeCameraRadius = 0.5f;      ///< m: the drone slides along walls this far off them
constexpr float kDroneSpeed = 12;              ///< m/s at full stick
constexpr float kDroneBoostSpeed = 30;         ///< m/s
constexpr float kLookDegreesPerPixel = 0.15f;  ///< of a drag on the drone's look pad
constexpr float kChaseSphere = 0.3f;           ///< m: the chase camera keeps this far from walls
constexpr float kDetectorSphere = 0.5f;        ///< m
constexpr int kOverlayOrder = 40;              ///< canvas sorting: over the HUD, under the pause menu
constexpr Vec2 kSlowPanelSize{560, 150};
constexpr float kPhotoFrame = 6;  ///< canvas units: the viewfinder's border
constexpr Vec2 kPhotoPanelSize{620, 220};
constexpr float kPhotoSpeedSize = 96;
constexpr float kTitleSize = 120;
/// The chase camera stays out of the world, not out of the car: the car's own layers are not obstacles.
constexpr LayerMask kWorldLayers = Physics::kAllLayers & ~gameLayers::kCarLayers;
const Vec4 kRecordRed = Linear({0.93f, 0.2f, 0.2f, 1});
const Vec4 kViewfinder = Linear({1, 1, 1, 0.85f});

Object& MainCamera() {
    Object& eye = NewObject("main camera");
    eye.Add<Camera>([](Camera& camera) { camera.farPlane = kFarPlane; });
    eye.Add<drive::FollowCamera>([](drive::FollowCamera& chase) {
        chase.obstacleMask = kWorldLayers;
        chase.obstacleRadius = kChaseSphere;
    });
    eye.Add<AudioListener>();
    eye.Add<CameraRig::ObsticleDetector>([](CameraRig::ObsticleDetector& detector) {
        detector.layerMask = kWorldLayers;
        detector._sphereRadius = kDetectorSphere;
    });
    return eye;
}

Object& FreeCamera() {
    Object& rig = NewObject("free camera");
    rig.Add<Camera>([](Camera& camera) {
        camera.farPlane = kFarPlane;
        camera.fieldOfView = kFreeCameraFieldOfView;
    });
    rig.Add<FreelookCamera>([](FreelookCamera& flyer) {
        flyer.CollisionRadius = kFreeCameraRadius;
        flyer.CollisionLayers = kWorldLayers;
        flyer.Speed = kDroneSpeed;
        flyer.BoostSpeed = kDroneBoostSpeed;
    });
    rig.SetActive(false);
    return rig;
}

void LookPad(Object& overlay, FreelookCamera& flyer) {
    Object& pad = NewObject("LookPad", &overlay);
    pad.Add<RectTransform>().Stretch();
    pad.Add<Image>().color = Vec4(0);
    PointerEvents& events = pad.Add<PointerEvents>();
    events.onDrag.Add(&events, [&flyer](const PointerEvent& drag) {
        flyer.inputsCam += Vec2(drag.delta.x, drag.delta.y) * kLookDegreesPerPixel;
    });
}

Object& DroneOverlay(levelCameras& views, FreelookCamera& flyer) {
    Object& overlay = Screen("Drone", kOverlayOrder);
    views.droneCanvas = overlay;
    views.droneGroup = overlay.Add<CanvasGroup>();
    LookPad(overlay, flyer);
    flyer.joystick = hud::Thumbstick(overlay, "DroneStick", {0, 0}, {hud::kEdge, hud::kEdge});

    float step = Space::kTouchTarget + Space::kMedium;
    Vec2 bottomRight{1, 0};
    hud::HoldButton(
        overlay, "DroneUp", "keyboard_arrow_up", bottomRight, {-hud::kEdge, hud::kEdge + step},
        [&flyer] { flyer.upCamPress(); }, [&flyer] { flyer.CamUp(); });
    hud::HoldButton(
        overlay, "DroneDown", "keyboard_arrow_down", bottomRight, {-hud::kEdge, hud::kEdge},
        [&flyer] { flyer.downCamPress(); }, [&flyer] { flyer.CamUp(); });
    hud::HoldButton(
        overlay, "ZoomIn", "zoom_in", bottomRight, {-hud::kEdge - step, hud::kEdge + step},
        [&flyer] { flyer.upFieldPress(); }, [&flyer] { flyer.fieldUp(); });
    hud::HoldButton(
        overlay, "ZoomOut", "zoom_out", bottomRight, {-hud::kEdge - step, hud::kEdge},
        [&flyer] { flyer.downFieldPress(); }, [&flyer] { flyer.fieldUp(); });

    Vec2 topRight{1, 1};
    hud::CornerButton(overlay, "CloseFreeLook", "close", topRight, {-hud::kEdge, -hud::kEdge})
        .onClick.Add(&views, [&views] { views.closeDrone(); });
    engine::Button& clean =
        hud::CornerButton(overlay, "CleanPicture", "visibility_off", topRight, {-hud::kEdge - step, -hud::kEdge});
    clean.onClick.Add(&views, [&views] { views.alphaDroneChange(); });
    CanvasGroup& cleanFade = clean.Owner().Add<CanvasGroup>();
    cleanFade.ignoreParentGroups = true;
    views.cleanToggle = cleanFade;

    // The game's name over a clean picture, for sharing; the overlay's buttons are faded out meanwhile.
    Object& title = NewObject("GameTitle", &overlay);
    title.Add<RectTransform>().Pin({0.5f, 0}, {1200, kTitleSize * 1.4f}, {0, hud::kEdge + kTitleSize * 0.7f});
    Text& name = title.Add<Text>();
    name.text = menu::Text("game_title");
    name.fontSize = kTitleSize;
    name.style = FontStyle::Bold;
    name.horizontal = Text::Align::Center;
    name.color = Palette::kText;
    name.raycastTarget = false;
    CanvasGroup& always = title.Add<CanvasGroup>();
    always.ignoreParentGroups = true;
    always.blocksRaycasts = false;
    title.SetActive(false);
    views.gameTitle = title;
    overlay.SetActive(false);
    return overlay;
}

void Viewfinder(Object& overlay) {
    const Vec4 edges[] = {{0, 0, 1, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}, {1, 0, 1, 1}};  // anchor min x, y, max x, y
    for (const Vec4& edge : edges) {
        Object& line = NewObject("Frame", &overlay);
        RectTransform& box = line.Add<RectTransform>();
        box.anchorMin = {edge.x, edge.y};
        box.anchorMax = {edge.z, edge.w};
        bool across = edge.y == edge.w;
        // Shorter than its edge by the margin at both ends, so that the four lines meet at the frame's corners.
        box.pivot = across ? Vec2(0.5f, edge.y) : Vec2(edge.x, 0.5f);
        box.sizeDelta = across ? Vec2(-2 * hud::kEdge, kPhotoFrame) : Vec2(kPhotoFrame, -2 * hud::kEdge);
        box.anchoredPosition = Vec2(across ? 0 : (edge.x == 0 ? hud::kEdge : -hud::kEdge),
                                    across ? (edge.y == 0 ? hud::kEdge : -hud::kEdge) : 0);
        Image& face = line.Add<Image>();
        face.color = kViewfinder;
        face.raycastTarget = false;
    }
}

Object& PhotoOverlay(levelCameras& views) {
    Object& overlay = Screen("SpeedPhoto", kOverlayOrder);
    views.speedCamCanvas = overlay;
    Viewfinder(overlay);
    Object& caption = NewObject("Caption", &overlay);
    caption.Add<RectTransform>().Pin({0, 1}, {520, Type::kHeading * 1.4f},
                                     {hud::kEdge * 2 + 260, -hud::kEdge * 2 - Type::kHeading * 0.7f});
    Icon(caption, "fiber_manual_record", Type::kHeading, kRecordRed).Box().Pin({0, 0.5f}, Vec2(Type::kHeading));
    Text& words = Label(caption, menu::Text("speed_camera"), Type::kHeading);
    words.style = FontStyle::Bold;
    words.Box().Stretch({Type::kHeading * 1.4f, 0, 0, 0});

    Object& panel = Panel(overlay, "Result", false);
    panel.Get<RectTransform>()->Pin({0.5f, 0}, kPhotoPanelSize, {0, hud::kEdge * 2 + kPhotoPanelSize.y * 0.5f});
    Text& speed = Label(panel, "0", kPhotoSpeedSize, Palette::kAccent);
    speed.style = FontStyle::Bold;
    speed.horizontal = Text::Align::Center;
    speed.Box().Stretch({Space::kMedium, kPhotoPanelSize.y * 0.35f, Space::kMedium, Space::kSmall});
    views.speedCamSpeedText = speed;
    Text& reward = Label(panel, "0", Type::kBody, Palette::kText);
    reward.horizontal = Text::Align::Center;
    reward.Box().Stretch({Space::kMedium, Space::kMedium, Space::kMedium, kPhotoPanelSize.y * 0.68f});
    views.rewardCamSpeedText = reward;

    // In the viewfinder's corner, in the column the HUD keeps for its buttons down the right edge: a level's table of
    // times stands left of that column.
    float inCorner = hud::kEdge + kPhotoFrame;
    hud::CornerButton(overlay, "CloseButton", "close", {1, 1}, {-inCorner, -inCorner}).onClick.Add(&views, [&views] {
        views.clickCloseSpeedCam();
    });
    overlay.SetActive(false);
    return overlay;
}

/// The game-speed slider under the top buttons, shown while slow motion is on. It stands left of the column of
/// buttons down the right edge, so that none of them covers the slider's fast end.
Object& SlowMotionPanel(Object& hud, forceTime& control) {
    Object& panel = Panel(hud, "TimeChanger");
    RectTransform& box = *panel.Get<RectTransform>();
    float besideColumn = hud::kEdge + Space::kTouchTarget + Space::kMedium;
    box.Pin({1, 1}, kSlowPanelSize, {-besideColumn, -hud::kEdge - Space::kTouchTarget - Space::kMedium});
    box.pivot = Vec2(1, 1);
    panel.Get<LayoutGroup>()->padding = Vec4(Space::kMedium);
    engine::Slider& slider = Slider(panel, menu::Text("game_speed"), 0.5f);
    control.currentrSlider = slider;
    panel.SetActive(false);
    return panel;
}

/// Drags on the HUD where there is no control look around in the driver's view. It lies under every control.
void InsideLookPad(Object& hud, CameraChangeViewController& controller) {
    Object& pad = NewObject("InsideLookPad", &hud);
    pad.SetSiblingIndex(0);
    pad.Add<RectTransform>().Stretch();
    pad.Add<Image>().color = Vec4(0);
    PointerEvents& events = pad.Add<PointerEvents>();
    events.onDrag.Add(&events, [&controller](const PointerEvent& drag) {
        Object* anchor = controller.driverCam.Get();
        HoodCameraRig* rig = anchor ? anchor->Get<HoodCameraRig>() : nullptr;
        if (rig) rig->OnDrag(drag.delta.x * kLookDegreesPerPixel, drag.delta.y * kLookDegreesPerPixel);
    });
}

void Buttons(Object& hud, slowMotionTurn& slow, levelCameras& views) {
    constexpr int kCameraSlot = 2, kSlowSlot = 3, kDroneSlot = 4;
    hud::TopRightButton(hud, "CameraView", "videocam", kCameraSlot).onClick.Add(&slow, [] { cameraChange::change(); });
    engine::Button& slowButton = hud::TopRightButton(hud, "SlowMotion", "slow_motion_video", kSlowSlot);
    slowButton.onClick.Add(&slow, [&slow] { slow.clickToggle(); });
    slow.imgs.push_back(slowButton.Owner().Get<Image>());
    hud::TopRightButton(hud, "Drone", "flight", kDroneSlot).onClick.Add(&views, [&views] { views.openDrone(); });
}

}  // namespace

Object& BuildCameraViews(Object& hud) {
    Object& eye = MainCamera();
    Object& rig = FreeCamera();

    Object& views = NewObject("camera views");
    views.Add<cameraChange>();
    CameraChangeViewController& controller =
        views.Add<CameraChangeViewController>([&](CameraChangeViewController& made) {
            made.camMain = eye.Get<Camera>();
            made.cam = eye.Get<drive::FollowCamera>();
            made.detector = eye.Get<CameraRig::ObsticleDetector>();
        });
    InsideLookPad(hud, controller);
    forceTime& control = views.Add<forceTime>();
    levelCameras& free = views.Add<levelCameras>([&](levelCameras& made) {
        made.freeCam = rig;
        made.freeCamMain = rig.Get<FreelookCamera>();
        made.mainCamera = eye.Get<Camera>();
        made.hud = hud;
    });
    DroneOverlay(free, *rig.Get<FreelookCamera>());
    PhotoOverlay(free);

    Object& panel = SlowMotionPanel(hud, control);
    slowMotionTurn& slow = views.Add<slowMotionTurn>([&](slowMotionTurn& made) {
        made.tForce = control;
        made.timeChangerUI.push_back(panel);
        made.colorOn = Palette::kAccent;
        made.colorOff = Palette::kPanel;
    });
    Buttons(hud, slow, free);
    // The settings' switches for the gearbox, the steering layout and the picture mode live with the views.
    views.Add<levelModes>([&](levelModes& modes) { modes.controls = hud.Get<touchDriving>(); });
    return eye;
}

}  // namespace content
