#include "content/screens/hud/replay_window.h"

#include "content/screens/hud/hud_buttons.h"
#include "content/screens/hud/side_button.h"
#include "content/screens/kit/kit.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "game/level/cameras/free_look_camera.h"
#include "game/level/controls/ui_joystick.h"
#include "game/level/replay/cinematic_follow.h"
#include "game/level/replay/player_run_recorder.h"
#include "game/level/replay/recorder_btn.h"
#include "game/level/replay/replay_overlay.h"
#include "game/level/replay/run_recorder.h"
#include "game/shell/menu/back_button_service.h"
#include "packages/drive/follow_camera.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

// Canvas units on the 1920 x 1080 reference.
constexpr float kEdge = 48;            ///< from the screen's edges, as the HUD keeps
constexpr float kOpenerFromTop = 168;  ///< below the respawn button
constexpr float kStopwatchWidth = 260;
constexpr float kStopwatchSize = 44;
constexpr float kBarFromBottom = 56;
constexpr int kRecordPanelButtons = 2;  ///< start or stop, and close
constexpr int kReplayBarButtons = 3;    ///< play or pause, from the start, and close
constexpr float kStickSide = 300;       ///< the thumb sticks' size, as the HUD's kit makes them

/// An icon button of the record panel or the replay bar that runs the window operations `roles` names.
engine::Button& RecordButton(Object& parent, const std::string& name, const std::string& icon,
                             void (*roles)(recorderBtn&), Vec4 ink = Palette::kText) {
    engine::Button& button = IconButton(parent, name, icon);
    if (Text* glyph = button.Owner().GetInChildren<Text>()) glyph->color = ink;
    recorderBtn& role = button.Owner().Add<recorderBtn>(roles);
    button.onClick.Add(&role, &recorderBtn::click);
    return button;
}

Text& Stopwatch(Object& parent) {
    Text& watch = Label(parent, "00:00:00", kStopwatchSize);
    watch.style = FontStyle::Bold;
    watch.horizontal = Text::Align::Center;
    watch.bestFit = false;
    Object& box = watch.Owner();
    box.Get<RectTransform>()->sizeDelta = {kStopwatchWidth, Space::kTouchTarget};
    return watch;
}

/// A row panel of a stopwatch and `buttons` visible buttons, centred on the top or the bottom edge.
Object& Bar(Object& screen, const std::string& name, int buttons, bool top) {
    Object& bar = Panel(screen, name, false);
    RectTransform& box = *bar.Get<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = Vec2(0.5f, top ? 1.0f : 0.0f);
    box.anchoredPosition = {0, top ? -kEdge : kBarFromBottom};
    box.sizeDelta = {
        kStopwatchWidth + static_cast<float>(buttons) * (Space::kTouchTarget + Space::kSmall) + 2 * Space::kSmall,
        Space::kTouchTarget + 2 * Space::kSmall};
    Object& row = Row(bar, name + " row");
    row.Get<RectTransform>()->Stretch(Vec4(Space::kSmall));
    LayoutGroup& layout = *row.Get<LayoutGroup>();
    layout.spacing = Space::kSmall;
    layout.childAlignment = Vec2(0.5f);
    return row;
}

/// The rig the replay places behind the car, the holder in it that follows the car, and the flying camera.
Camera& CinematicCamera() {
    Object& rig = NewObject("replay camera rig");
    rig.Add<cinematicFollow>();
    Object& holder = NewObject("replay camera holder", &rig);
    Object& eye = NewObject("replay camera", &holder);
    Camera& camera = eye.Add<Camera>([](Camera& made) { made.farPlane = 1500; });
    eye.Add<freeLookCamera>();
    camera.SetEnabled(false);
    return camera;
}

/// A held button of the cinematic camera that writes `role` into the recorder while it is held.
void CameraButton(Object& parent, const std::string& name, const std::string& icon, Vec2 offset, bool field,
                  bool plus) {
    valueTransitor& role = parent.Add<valueTransitor>([&](valueTransitor& made) {
        made.isField = field;
        made.isUp = !field;
    });
    hud::HoldButton(
        parent, name, icon, {1, 0}, offset, [&role, plus] { plus ? role.plus() : role.minus(); },
        [&role] { role.off(); });
}

/// The cinematic camera's own controls: the left stick flies it, the right one turns it, and the buttons above the
/// right stick raise, lower and zoom it.
void CameraControls(Object& screen, runRecorder& front) {
    Object& controls = NewObject("replay camera controls", &screen);
    controls.Add<RectTransform>().Stretch();
    front.joyLeft = hud::Thumbstick(controls, "ReplayFly", {0, 0}, {hud::kEdge, hud::kEdge});
    front.joyRight = hud::Thumbstick(controls, "ReplayLook", {1, 0}, {-hud::kEdge, hud::kEdge});
    const float step = Space::kTouchTarget + Space::kMedium;
    const float above = hud::kEdge + kStickSide + Space::kMedium;
    CameraButton(controls, "ReplayCameraUp", "keyboard_arrow_up", {-hud::kEdge, above + step}, false, true);
    CameraButton(controls, "ReplayCameraDown", "keyboard_arrow_down", {-hud::kEdge, above}, false, false);
    CameraButton(controls, "ReplayZoomIn", "zoom_in", {-hud::kEdge - step, above + step}, true, true);
    CameraButton(controls, "ReplayZoomOut", "zoom_out", {-hud::kEdge - step, above}, true, false);
    front.mobileCanvas = controls;
    front.useMobileButton = true;
    controls.SetActive(false);
}

}  // namespace

Object& BuildReplay(Object& hud, Object& drivingCamera) {
    Camera& cinematic = CinematicCamera();
    runRecorder& front = NewObject("run recorder").Add<runRecorder>([&](runRecorder& made) {
        made.canvas = hud;
        made.vehicleCam = drivingCamera.Get<drive::FollowCamera>();
        made.cinematicCamComp = cinematic;
    });

    Object& screen = Screen("Replay", 1);
    playerRunRecorder& window = screen.Add<playerRunRecorder>();
    CameraControls(screen, front);

    // The way in sits on the HUD, under the respawn button, and goes with the HUD while the replay shows.
    engine::Button& opener = SideButton(hud, "RecordOpen", "fiber_manual_record", kOpenerFromTop);
    recorderBtn& opens = opener.Owner().Add<recorderBtn>([](recorderBtn& b) { b.firstRecordBtn = true; });
    opener.onClick.Add(&opens, &recorderBtn::click);

    // While recording the panel keeps to the middle of the top edge, clear of the pedals and the speed cluster, in the
    // place of the weather slider: the weather is not part of a take.
    Object& panel = Bar(screen, "RecordPanel", kRecordPanelButtons, true);
    window.recordPanel = panel.Parent();
    window.secundomer = Stopwatch(panel);
    engine::Button& start = RecordButton(
        panel, "RecordStart", "fiber_manual_record", [](recorderBtn& b) { b.startRecordBtn = true; }, Palette::kDanger);
    engine::Button& stop = RecordButton(panel, "RecordStop", "stop", [](recorderBtn& b) { b.stopRecordBtn = true; });
    // The back key closes the record panel and the replay bar as their close buttons do.
    RecordButton(panel, "RecordClose", "close", [](recorderBtn& b) { b.closeRecordBtn = true; })
        .Owner()
        .Add<BackButtonTarget>();
    window.startRecordBtn = start.Owner();
    window.stopRecordBtn = stop.Owner();
    stop.Owner().SetActive(false);
    panel.Parent()->SetActive(false);

    Object& replay = NewObject("replay controls", &screen);
    replay.Add<RectTransform>().Stretch();
    CanvasGroup& fade = replay.Add<CanvasGroup>();
    canvasReplay& overlay = screen.Add<canvasReplay>([&](canvasReplay& made) {
        made.uiHolder = replay;
        made.group = fade;
    });
    Object& bar = Bar(replay, "ReplayBar", kReplayBarButtons, false);
    window.secundomer2 = Stopwatch(bar);
    engine::Button& play = RecordButton(
        bar, "ReplayPlay", "play_arrow", [](recorderBtn& b) { b.playRecordBtn = true; }, Palette::kAccent);
    engine::Button& pause = RecordButton(bar, "ReplayPause", "pause", [](recorderBtn& b) { b.pauseRecordBtn = true; });
    window.playRecordBtn = play.Owner();
    window.pauseRecordBtn = pause.Owner();
    RecordButton(bar, "ReplayFromStart", "replay", [](recorderBtn& b) { b.replayRecordBtn = true; });
    engine::Button& close = RecordButton(bar, "ReplayClose", "close", [](recorderBtn& b) { b.closeRecordBtn = true; });
    close.Owner().Add<BackButtonTarget>();
    replay.SetActive(false);

    // Stopping a take hands the view to the cinematic camera behind the car's start, with the replay bar.
    Ref<runRecorder> frontRef = front;
    Ref<canvasReplay> overlayRef = overlay;
    stop.onClick.Add(&overlay, [frontRef, overlayRef] {
        frontRef->freeLookCamToCar();
        overlayRef->show();
    });
    close.onClick.Add(&overlay, [overlayRef] {
        overlayRef->close();
        overlayRef->hide();
    });
    return *panel.Parent();
}

}  // namespace content
