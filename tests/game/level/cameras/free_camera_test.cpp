// The drone and the speed photo on the real driving rig, and the free camera's slide along what it meets.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level/cameras/camera_range.h"
#include "game/level/cameras/freelook_camera.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/slow_motion/force_time.h"

using namespace engine;

namespace {

class FreeCameraTest : public testing_support::CameraRange {
protected:
    static levelCameras& Views() { return *levelCameras::instance; }
    static Object& FreeRig() { return *Views().freeCam; }
    static Object& Hud() { return *Views().hud; }
};

}  // namespace

TEST_F(FreeCameraTest, TheDroneFreezesTimeOnlyWhileTheCarIsBusy) {
    struct Case {
        const char* name;
        float kmh;
        float scaleInDrone;
    };
    const Case cases[] = {{"standing", 0, 1}, {"moving", 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(c.kmh);
        Loop::Frame(kFrame);
        Views().openDrone();
        Run(0.3);
        EXPECT_EQ(Time::Scale(), c.scaleInDrone);
        EXPECT_TRUE(FreeRig().ActiveSelf());
        EXPECT_FALSE(MainCamera().Get<Camera>()->Enabled());
        EXPECT_FALSE(Hud().ActiveSelf());
        Vec3 behind = Car().InverseTransformPoint(FreeRig().Position());
        EXPECT_NEAR(behind.z, -8.5f, 0.6f);
        EXPECT_NEAR(behind.y, 2.5f, 0.6f);
        Views().closeDrone();
        Run(0.1);
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(FreeRig().ActiveSelf());
        EXPECT_TRUE(MainCamera().Get<Camera>()->Enabled());
        EXPECT_TRUE(Hud().ActiveSelf());
        Launch(0);
        Run(0.5);
    }
}

TEST_F(FreeCameraTest, TheDroneFliesOnRealTimeWithTheKeysWhileTheCarStaysPut) {
    Launch(40);
    Loop::Frame(kFrame);
    Views().openDrone();
    Vec3 car = Car().Position();
    Vec3 start = FreeRig().Position();
    Input::Submit({.kind = InputEvent::Kind::KeyDown, .key = "W"});
    Run(1);
    Input::Submit({.kind = InputEvent::Kind::KeyUp, .key = "W"});
    Loop::Frame(kFrame);
    float flown = glm::distance(FreeRig().Position(), start);
    float speed = FreeRig().Get<FreelookCamera>()->Speed;
    EXPECT_NEAR(flown, speed, speed * 0.1f) << "a second of real time at full speed, with time frozen";
    EXPECT_EQ(Car().Position(), car);
    Views().closeDrone();
}

TEST_F(FreeCameraTest, TheSpeedPhotoShowsTheSpeedHoldsTimeAndGivesEverythingBack) {
    Launch(90);
    Loop::Frame(kFrame);
    Views().ShowSpeedPanelResult(91.6f, 500);
    Run(0.2);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(Views().speedCamSpeedText->text, "92 km/h");
    EXPECT_EQ(Views().rewardCamSpeedText->text, "500");
    EXPECT_TRUE(Views().speedCamCanvas->ActiveSelf());
    Vec3 beside = Car().InverseTransformPoint(FreeRig().Position());
    EXPECT_GT(beside.z, 2) << "ahead of the car";
    EXPECT_LT(beside.x, -1) << "to its left";
    Views().clickCloseSpeedCam();
    Run(0.1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Views().speedCamCanvas->ActiveSelf());
    EXPECT_TRUE(Hud().ActiveSelf());
}

TEST_F(FreeCameraTest, TheCleanPictureSwitchFadesTheControlsButKeepsThemTappable) {
    Views().openDrone();
    Views().alphaDroneChange();
    EXPECT_GT(Views().droneGroup->alpha, 0);
    EXPECT_LT(Views().droneGroup->alpha, 0.001f);
    EXPECT_TRUE(Views().gameTitle->ActiveSelf());
    Views().alphaDroneChange();
    EXPECT_EQ(Views().droneGroup->alpha, 1);
    EXPECT_FALSE(Views().gameTitle->ActiveSelf());
    Views().closeDrone();
}

class SlideMoveTest : public testing_support::EngineTest {};

TEST_F(SlideMoveTest, AFreeCameraStopsShortOfAWallAndSlidesAlongIt) {
    // A wall whose face is the plane z = 5.
    Object& wall = NewObject("wall");
    wall.SetPosition({0, 0, 6});
    wall.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({40, 40, 2}); });
    Loop::Frame(1.0 / 60);
    constexpr float kRadius = 1;
    Vec3 straight = SlideMove({0, 0, 0}, {0, 0, 10}, kRadius, Physics::kAllLayers);
    EXPECT_NEAR(straight.z, 5 - kRadius - 0.01f, 1e-3f);
    Vec3 slanted = SlideMove({0, 0, 0}, {3, 0, 10}, kRadius, Physics::kAllLayers);
    EXPECT_NEAR(slanted.z, 5 - kRadius, 0.02f);
    EXPECT_NEAR(slanted.x, 3, 0.02f) << "the rest of the step goes along the wall";
    EXPECT_EQ(SlideMove({1, 2, 3}, {1, 2, 3.0005f}, kRadius, Physics::kAllLayers), Vec3(1, 2, 3));
}
