// The replay's cinematic camera: its zoom, its speed for the physics step, the recorder's on-screen controls that
// steer it, and the holder that carries it after the car.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/level/cameras/free_look_camera.h"
#include "game/level/controls/ui_joystick.h"
#include "game/level/replay/cinematic_follow.h"
#include "game/level/replay/player_run_recorder.h"
#include "game/level/replay/replay_overlay.h"
#include "game/level/replay/run_recorder.h"
#include "packages/drive/car_controller.h"
#include "replay_rig.h"

using namespace engine;

namespace {

// Starts from the scene that ReplayTest sets up, with its car and its recorder front already
// there, and hangs a flying camera in a holder inside a rig, so the tests can move car, controls
// and camera separately.
class ReplayCameraTest : public replay_test::ReplayTest {
protected:
    static constexpr float kGameStep = 0.002f;  ///< s: the physics step outside performance mode

    /// A rig, a holder and the flying camera in it, in a scene with (or without) the player's record window.
    freeLookCamera& Camera(bool withWindow = true) {
        // The step is set before the flyer exists because its speeds depend on it. With 0.002 the
        // flyer ends its first frame at Speed 5000, which a later test expects.
        Time::SetPhysicsStep(kGameStep);
        // It has to exist before the frame below, since a flyer that finds no record window in the
        // scene disables itself.
        if (withWindow) NewObject("record window").Add<playerRunRecorder>();
        Object& rig = NewObject("replay camera rig");
        rig.Add<cinematicFollow>();
        // The nesting is rig, then holder, then eye. Tests climb it with Parent()->Parent(), so
        // another level here would make them measure the wrong object.
        Object& holder = NewObject("replay camera holder", &rig);
        Object& eye = NewObject("replay camera", &holder);
        engine::Camera& lens = eye.Add<engine::Camera>();
        // The cinematic view starts hidden. The test of the holder following the car switches it
        // on itself.
        lens.SetEnabled(false);
        front_->cinematicCamComp = lens;
        freeLookCamera& flyer = eye.Add<freeLookCamera>();
        // New components do their starting work in a frame. Position, recorder, speed and the
        // enabled state of the flyer are worth checking only after it.
        Loop::Frame(kFrame);
        return flyer;
    }
    // No touch is simulated: tests write inputVector themselves, and a value stays until they
    // write zero again.
    UIJoystick& Stick(const char* name) {
        Object& base = NewObject(name);
        base.Add<RectTransform>();
        return base.Add<UIJoystick>();
    }
    static void Frames(int count) {
        for (int k = 0; k < count; ++k) Loop::Frame(kFrame);
    }
};

}  // namespace

TEST(ReplayCameraZoom, HeldForManyFramesItStopsAtTheNarrowestAndTheWidestView) {
    struct Case {
        float direction, expected;
    };
    // One frame changes the view by 8 x 2 / 60, about 0.27, so 1000 frames would carry it some 267
    // from 54 if nothing stopped it. Exact equality shows that it rests on the limit, and
    // direction 0 must not drift at all.
    const Case cases[] = {{-1, freeLookCamera::kMinField}, {1, freeLookCamera::kMaxField}, {0, 54}};
    for (const Case& c : cases) {
        float field = 54;
        for (int frame = 0; frame < 1000; ++frame) field = freeLookCamera::Zoomed(field, c.direction, 2, 1.0f / 60);
        EXPECT_EQ(field, c.expected) << "direction " << c.direction;
    }
    // From 54, half a second at zoom speed 2 adds 8 x 2 x 0.5 = 8.
    EXPECT_FLOAT_EQ(freeLookCamera::Zoomed(54, 1, 2, 0.5f), 62) << "8 x the zoom speed a second";
}

TEST(ReplayCameraTuning, TheFinePhysicsStepFliesTheCameraTenTimesFasterThanTheCoarseOne) {
    // TuneToStep writes through references. These starting values differ from the tuned ones, so a
    // field it leaves alone can be told from one it sets.
    struct Tuned {
        float speed = 80, mouse = 3, rise = 0.2f;
    };
    auto tune = [](float step) {
        Tuned t;
        freeLookCamera::TuneToStep(step, t.speed, t.mouse, t.rise);
        return t;
    };
    // Only the speed keeps the ratio of ten: 5000 against 500. The mouse factor goes the other
    // way, 0.1 for the fine step against 2.5 for the coarse one.
    const Tuned fine = tune(0.002f), coarse = tune(0.02f), other = tune(0.01f);
    EXPECT_EQ(fine.speed, 10 * coarse.speed);
    EXPECT_EQ(coarse.speed, 500);
    EXPECT_EQ(fine.mouse, 0.1f);
    EXPECT_EQ(coarse.mouse, 2.5f);
    EXPECT_EQ(fine.rise, 1);
    EXPECT_EQ(other.speed, 80) << "a step between the two leaves the camera as it was";
    EXPECT_EQ(other.rise, 0.2f);
}

TEST_F(ReplayCameraTest, WithoutThePlayersRecordWindowTheCameraSwitchesItselfOff) {
    EXPECT_FALSE(Camera(false).Enabled());
}

TEST_F(ReplayCameraTest, ItStartsBesideItsHolderLookingAcrossItAndTakesTheRecordersControls) {
    freeLookCamera& flyer = Camera();
    EXPECT_TRUE(flyer.Enabled());
    // The helper gives the flyer no recorder, so this reference is one it found for itself.
    EXPECT_EQ(flyer.recorder.Get(), front_.Get());
    EXPECT_TRUE(flyer.insideHolder);
    // Five units back along x and facing +x, the line of sight runs through the holder's own
    // origin.
    EXPECT_EQ(flyer.Owner().LocalPosition(), Vec3(-5, 0, 0));
    EXPECT_NEAR(glm::dot(flyer.Owner().Forward(), Vec3(1, 0, 0)), 1, 1e-5f);
    EXPECT_EQ(flyer.Speed, 5000) << "the first frame's 80, then the fine physics step's speed";
}

TEST_F(ReplayCameraTest, TheRecordersZoomAndHeightButtonsSteerItInMobileMode) {
    freeLookCamera& flyer = Camera();
    front_->useMobileButton = true;
    // The callback sets the button's role as it is added: isField makes it the zoom button, isUp
    // the height button.
    valueTransitor& zoom = NewObject("zoom").Add<valueTransitor>([](valueTransitor& b) { b.isField = true; });
    valueTransitor& height = NewObject("height").Add<valueTransitor>([](valueTransitor& b) { b.isUp = true; });
    Loop::Frame(kFrame);

    zoom.plus();  // narrower
    Frames(240);
    // The limit is read from the lens here and from the flyer's own field further down, so the two
    // must agree.
    EXPECT_EQ(front_->cinematicCamComp->fieldOfView, freeLookCamera::kMinField);
    zoom.off();
    Frames(10);
    EXPECT_EQ(flyer.field, freeLookCamera::kMinField) << "released, the zoom stays";

    const float before = flyer.Owner().Position().y;
    height.plus();
    Frames(60);
    height.off();
    // The rise may ease out after the release, so it is measured a second later. One more second
    // may then add no more than 0.01.
    Frames(60);
    const float risen = flyer.Owner().Position().y - before;
    EXPECT_GT(risen, 0.1f);
    Frames(60);
    EXPECT_NEAR(flyer.Owner().Position().y - before, risen, 0.01f) << "released, it stops rising";
}

TEST_F(ReplayCameraTest, TheLeftStickFliesItForwardAndTheRightStickTurnsIt) {
    freeLookCamera& flyer = Camera();
    front_->useMobileButton = true;
    UIJoystick& fly = Stick("fly");
    UIJoystick& look = Stick("look");
    front_->joyLeft = fly;
    front_->joyRight = look;
    Frames(400);  // past the rotation blend's five seconds
    const Vec3 start = flyer.Owner().Position();
    // Taken only once the blend is over (400 frames are about 6.7 seconds), because a heading
    // still turning would make the straight-line check below fail.
    const Vec3 ahead = flyer.Owner().Forward();
    fly.inputVector = {0, 1};
    Frames(30);
    fly.inputVector = Vec2(0);
    // Two seconds let the camera coast to a stop, so the distance covers the whole flight.
    Frames(120);
    const Vec3 moved = flyer.Owner().Position() - start;
    EXPECT_GT(glm::dot(moved, ahead), 1.0f);
    // Taking away the part of the move that lies along the old heading leaves the sideways drift,
    // which has to be nearly nothing.
    EXPECT_NEAR(glm::length(moved - ahead * glm::dot(moved, ahead)), 0, 0.01f) << "straight ahead only";

    look.inputVector = {1, 0};
    Frames(12);
    look.inputVector = Vec2(0);
    Loop::Frame(kFrame);
    EXPECT_FLOAT_EQ(flyer.rotationX, 12 * freeLookCamera::kStickLook);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp. The pitch is tried only afterwards, so this angle is the turn alone.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(flyer.Owner().Forward(), ahead), -1.0f, 1.0f))),
                12 * freeLookCamera::kStickLook, 0.05f);
    look.inputVector = {0, -1};
    Frames(100);
    EXPECT_EQ(flyer.rotationY, -freeLookCamera::kPitchLimit) << "the pitch never passes straight down";
}

TEST_F(ReplayCameraTest, WhileItShowsTheHolderMovesWithTheCarWithoutTurningAndACameraTakenOutStaysPut) {
    freeLookCamera& flyer = Camera();
    Object& rig = *flyer.Owner().Parent()->Parent();
    front_->cinematicCamComp->SetEnabled(true);
    Loop::Frame(kFrame);
    // Read after a frame with the lens on, so the follower has already taken up the car's present
    // place and only the coming shift is measured.
    const Vec3 rigWas = rig.Position();
    const Quat turnWas = rig.Rotation();
    Car().SetPosition(Car().Position() + Vec3(3, 0, 4));
    Loop::Frame(kFrame);
    EXPECT_NEAR(glm::length(rig.Position() - (rigWas + Vec3(3, 0, 4))), 0, 1e-4f);
    EXPECT_EQ(rig.Rotation(), turnWas);

    // The same call takes the camera out of the holder and, the next time, puts it back.
    flyer.inHolder();
    EXPECT_FALSE(flyer.insideHolder);
    const Vec3 eyeWas = flyer.Owner().Position();
    Car().SetPosition(Car().Position() + Vec3(10, 0, 0));
    Frames(3);
    EXPECT_NEAR(glm::length(flyer.Owner().Position() - eyeWas), 0, 1e-3f);
    flyer.inHolder();
    EXPECT_EQ(flyer.Owner().Parent(), flyer.copyHolder.Get()) << "hung back in";
}

TEST_F(ReplayCameraTest, PlacedBehindTheCarTheCameraLooksAtIt) {
    freeLookCamera& flyer = Camera();
    // A leftover turn of 70 would give a dot product near cos 70 = 0.34. The 0.99 below allows
    // only about 8 degrees, so the old turn must be dropped.
    flyer.rotationX = 70;  // left turned away by an earlier replay
    front_->car = Car().Get<drive::CarController>();
    front_->freeLookCamToCar();
    Frames(400);
    const Vec3 toCar = glm::normalize(Car().Position() - flyer.Owner().Position());
    EXPECT_GT(glm::dot(flyer.Owner().Forward(), toCar), 0.99f);
}
