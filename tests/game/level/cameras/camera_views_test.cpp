// The four views on the real driving rig: where the main camera sits in each, the car change in the views that ride
// inside the car, and the chase camera against a wall behind the car and among bots crowding it.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/level/audio/bus.h"
#include "game/level/cameras/camera_change.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/level/cameras/camera_range.h"
#include "game/level/cameras/camera_start_preset.h"
#include "game/level/cameras/hood_camera_rig.h"
#include "game/level/cameras/obsticle_detector.h"
#include "game/level/reset_button.h"
#include "game/shell/menu/menu_controller.h"
#include "packages/drive/follow_camera.h"

using namespace engine;

namespace {

class CameraViewsTest : public testing_support::CameraRange {
protected:
    static CameraChangeViewController& Views() { return *CameraChangeViewController::_instance; }
    /// The main camera's position in the car's own frame.
    static Vec3 CameraInCar() { return Car().InverseTransformPoint(MainCamera().Position()); }
};

}  // namespace

TEST_F(CameraViewsTest, EachViewPutsTheCameraWhereItBelongs) {
    struct Case {
        CameraState view;
        bool insideCar;  ///< the camera rides in the car's tree
        bool inCarSound;
    };
    const Case cycle[] = {{CameraState::FarCamera, false, false},
                          {CameraState::HoodCamera, true, false},
                          {CameraState::DriverCamera, true, true},
                          {CameraState::CloseCamera, false, false}};
    ASSERT_EQ(CameraChangeViewController::GetCameraState(), CameraState::CloseCamera);
    float closeDistance = glm::length(CameraInCar());
    float farDistance = 0;
    for (const Case& step : cycle) {
        Press("C");
        Run(0.5);
        SCOPED_TRACE(CameraStateName(step.view));
        EXPECT_EQ(CameraChangeViewController::GetCameraState(), step.view);
        EXPECT_EQ(MainCamera().IsChildOf(Car()), step.insideCar);
        EXPECT_EQ(Bus::instance->inCar, step.inCarSound ? 1 : 0);
        EXPECT_EQ(MainCamera().Get<drive::FollowCamera>()->Enabled(), !step.insideCar);
        if (step.view == CameraState::FarCamera) farDistance = glm::length(CameraInCar());
        if (step.view == CameraState::CloseCamera) {
            EXPECT_NEAR(glm::length(CameraInCar()), closeDistance, 0.3f);
        }
    }
    EXPECT_GT(farDistance, closeDistance * 1.4f);
}

TEST_F(CameraViewsTest, OpeningTheCameraSettingsShowsTheCloseChaseViewTheyTune) {
    struct Case {
        MenuPanelType panel;
        bool backToClose;
    };
    const Case cases[] = {{MenuPanelType::CameraSettings, true},
                          {MenuPanelType::AudioSettings, false},
                          {MenuPanelType::GraphicsSettings, false}};
    const CameraState views[] = {CameraState::FarCamera, CameraState::HoodCamera, CameraState::DriverCamera};
    // Through the pause menu's own panel buttons, as the player opens them.
    menuController* pauseMenu = nullptr;
    for (Object* root : Scenes::Active().Roots())
        for (menuController* each : root->GetAllInChildren<menuController>(true))
            if (!each->ingameMenu) pauseMenu = each;
    ASSERT_NE(pauseMenu, nullptr);
    for (const Case& step : cases)
        for (CameraState view : views) {
            SCOPED_TRACE(std::string(MenuPanelTypeName(step.panel)) + " from " + CameraStateName(view));
            Views().ChangeState(view);
            Run(0.2);
            pauseMenu->MenuPanelsBase_OnClick(step.panel);
            Run(0.2);
            EXPECT_EQ(CameraChangeViewController::GetCameraState(), step.backToClose ? CameraState::CloseCamera : view);
            EXPECT_EQ(MainCamera().IsChildOf(Car()), !step.backToClose && view != CameraState::FarCamera);
            pauseMenu->MenuPanelsBase_OnClick(MenuPanelType::Menu);
        }
}

TEST_F(CameraViewsTest, TheDriversViewIsInTheCabinAndTheHoodViewAboveTheHood) {
    Views().ChangeState(CameraState::DriverCamera);
    Run(0.2);
    // The saloon is 4.6 m long, 1.8 m wide and 1.45 m tall; its seat is left of centre, behind the middle.
    Vec3 eyes = CameraInCar();
    EXPECT_LT(eyes.x, -0.1f);
    EXPECT_GT(eyes.x, -0.7f);
    EXPECT_GT(eyes.y, 0.8f);
    EXPECT_LT(eyes.y, 1.4f);
    EXPECT_GT(eyes.z, -1.2f);
    EXPECT_LT(eyes.z, 0.8f);
    EXPECT_GT(glm::dot(MainCamera().Forward(), Car().Forward()), 0.99f) << "looking ahead";

    Views().ChangeState(CameraState::HoodCamera);
    Run(0.2);
    Vec3 hood = CameraInCar();
    EXPECT_GT(hood.z, eyes.z + 0.3f) << "ahead of the driver";
    EXPECT_GT(hood.y, 0.9f);
}

TEST_F(CameraViewsTest, ARespawnPutsTheChaseCameraBehindTheCarAtOnceInsteadOfSweepingThroughIt) {
    const Vec3 settled = CameraInCar();
    ASSERT_LT(settled.z, -2) << "the close chase view sits behind the car";
    Launch(80);
    Run(2);
    resetButton::instance->reset(resetButton::InterstitialSource::respawn_click, false);
    // Every frame after the car is put back the camera sits behind it, never in or ahead of it.
    for (int frame = 0; frame < 30; ++frame) {
        Loop::Frame(kFrame);
        SCOPED_TRACE(frame);
        EXPECT_LT(CameraInCar().z, settled.z + 0.5f);
        EXPECT_NEAR(glm::length(CameraInCar()), glm::length(settled), 0.5f);
    }
}

TEST_F(CameraViewsTest, ACarChangeInAViewInsideTheCarEndsCloseBehindTheNewCar) {
    const CameraState insideViews[] = {CameraState::DriverCamera, CameraState::HoodCamera};
    for (CameraState inside : insideViews) {
        SCOPED_TRACE(CameraStateName(inside));
        Views().ChangeState(inside);
        Run(0.2);
        ASSERT_TRUE(MainCamera().IsChildOf(Car()));
        Ref<Object> camera = MainCamera();
        Object& fresh = ChangeCar();
        Run(0.5);
        ASSERT_TRUE(camera) << "the main camera outlived the old car";
        EXPECT_EQ(CameraChangeViewController::GetCameraState(), CameraState::CloseCamera);
        EXPECT_EQ(MainCamera().Get<drive::FollowCamera>()->target.Get(), &fresh);
        EXPECT_LT(glm::distance(MainCamera().Position(), fresh.Position()), 8.0f);
        // The new car has its own anchor, and the driver's view works in it.
        Views().ChangeState(CameraState::DriverCamera);
        Run(0.2);
        EXPECT_TRUE(MainCamera().IsChildOf(fresh));
        EXPECT_GT(CameraInCar().y, 0.8f);
        Views().ChangeState(CameraState::CloseCamera);
        Run(0.2);
    }
}

TEST_F(CameraViewsTest, ACarDestroyedUnderTheCameraWithoutNoticeStillLeavesTheCamera) {
    Views().ChangeState(CameraState::DriverCamera);
    Run(0.2);
    Ref<Object> camera = MainCamera();
    Destroy(Car());
    Loop::Frame(kFrame);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->Parent(), nullptr);
    EXPECT_EQ(CameraChangeViewController::GetCameraState(), CameraState::CloseCamera);
}

TEST_F(CameraViewsTest, TheChaseCameraStopsInFrontOfAWallBehindTheCar) {
    // A wall 1.5 m behind the car's tail, across the whole range.
    constexpr float kTail = -2.3f, kGap = 1.5f, kThickness = 2;
    Object& wall = NewObject("wall behind");
    wall.SetPosition(Car().TransformPoint({0, 2, kTail - kGap - kThickness * 0.5f}));
    wall.SetRotation(Car().Rotation());
    wall.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({60, 4, kThickness}); });
    auto& detector = *MainCamera().Get<CameraRig::ObsticleDetector>();
    float planeZ = kTail - kGap;  // the wall's near face, in the car's frame
    for (int frame = 0; frame < 120; ++frame) {
        Loop::Frame(kFrame);
        Vec3 eye = CameraInCar();
        ASSERT_GT(eye.z, planeZ + 0.1f) << "frame " << frame << ": the camera is in the wall";
        for (Collider* inside : Physics::OverlapSphere(MainCamera().Position(), 0.1f))
            ASSERT_NE(inside->Owner().name, "wall behind") << "frame " << frame;
    }
    EXPECT_TRUE(detector.hitSomething);
    // The sweep meets the wall about 3.9 m from the point the camera aims at; less the sphere's diameter, the follow
    // distance settles near 2.9 m of the view's 5.5.
    float distance = MainCamera().Get<drive::FollowCamera>()->settings.distance;
    EXPECT_GE(distance, detector.minDistance);
    EXPECT_LT(distance, 3.4f) << "the follow distance eased in to just in front of the wall";
    // Taking the wall away lets the camera back out to its distance.
    Destroy(wall);
    Run(4);
    EXPECT_GT(MainCamera().Get<drive::FollowCamera>()->settings.distance, detector.maxDistance - 0.2f);
}

TEST_F(CameraViewsTest, BotsCrowdingTheCarDoNotPullTheCameraIntoIt) {
    // Three bot-sized cars, loose bodies on the layer bots drive on, pressed round the car: one across its tail, in
    // the line to the camera, and one at each side.
    constexpr float kTail = -2.3f, kGap = 0.3f;
    constexpr float kLength = 4.5f, kWidth = 1.9f;
    struct Crowder {
        Vec3 place;
        float turn;  ///< degrees about the vertical from the car's heading
    };
    const Crowder crowd[] = {
        {{0, 0.75f, kTail - kGap - kWidth / 2}, 90}, {{2.2f, 0.75f, -1}, 0}, {{-2.2f, 0.75f, -1}, 0}};
    for (const Crowder& each : crowd) {
        Object& bot = NewObject("crowding bot");
        bot.SetPosition(Car().TransformPoint(each.place));
        bot.SetRotation(Car().Rotation() * glm::angleAxis(glm::radians(each.turn), Vec3(0, 1, 0)));
        bot.Add<BoxCollider>([&](BoxCollider& box) { box.SetSize({kWidth, 1.5f, kLength}); });
        bot.Add<RigidBody>([](RigidBody& body) { body.SetMass(1500); });
    }
    auto& detector = *MainCamera().Get<CameraRig::ObsticleDetector>();
    auto& chase = *MainCamera().Get<drive::FollowCamera>();
    for (int frame = 0; frame < 120; ++frame) {
        Loop::Frame(kFrame);
        ASSERT_LT(CameraInCar().z, kTail - 1) << "frame " << frame << ": the camera is pulled in to the car";
        ASSERT_FALSE(chase.Obstructed()) << "frame " << frame;
    }
    EXPECT_FALSE(detector.hitSomething);
    EXPECT_GT(chase.settings.distance, detector.maxDistance - 0.2f) << "the camera keeps its distance";
    // A fixed wall just behind the crossing bot still holds the camera back: the sweep goes on past the bot to it.
    const float wallFace = kTail - kGap - kWidth - 0.2f;
    Object& wall = NewObject("wall behind");
    wall.SetPosition(Car().TransformPoint({0, 2, wallFace - 1}));
    wall.SetRotation(Car().Rotation());
    wall.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({60, 4, 2}); });
    Run(2);
    EXPECT_TRUE(detector.hitSomething);
    EXPECT_TRUE(chase.Obstructed() || CameraInCar().z > wallFace) << "the camera stays in front of the wall";
    EXPECT_LT(chase.settings.distance, detector.maxDistance - 1);
}

TEST_F(CameraViewsTest, TheRoadRisingBehindADownhillStartLeavesTheCameraAtItsDistance) {
    // A slab climbing away behind the car at 14 degrees, as the road behind the desert's first start point.
    constexpr float kTail = -2.3f, kGrade = 14, kLength = 30;
    Object& slope = NewObject("road behind");
    // Its near end just under the tail, rising away from the car.
    float rise = std::sin(glm::radians(kGrade)) * kLength * 0.5f,
          back = std::cos(glm::radians(kGrade)) * kLength * 0.5f;
    slope.SetPosition(Car().TransformPoint({0, -0.4f + rise, kTail - back}));
    slope.SetRotation(Car().Rotation() * glm::angleAxis(glm::radians(kGrade), Vec3(1, 0, 0)));
    slope.Add<BoxCollider>([&](BoxCollider& box) { box.SetSize({20, 0.2f, kLength}); });
    auto& detector = *MainCamera().Get<CameraRig::ObsticleDetector>();
    Run(3);
    EXPECT_FALSE(detector.hitSomething) << "the line to the camera's place passes over the rising road";
    EXPECT_GT(MainCamera().Get<drive::FollowCamera>()->settings.distance, detector.maxDistance - 0.2f);
}

TEST_F(CameraViewsTest, AScenesStartPresetTakesOverAfterTheFirstFrame) {
    NewObject("start view").Add<CameraStartPreset>([](CameraStartPreset& preset) {
        preset._cameraState = CameraState::HoodCamera;
    });
    EXPECT_EQ(CameraChangeViewController::GetCameraState(), CameraState::CloseCamera);
    Run(0.1);
    EXPECT_EQ(CameraChangeViewController::GetCameraState(), CameraState::HoodCamera);
    EXPECT_TRUE(MainCamera().IsChildOf(Car()));
}

TEST_F(CameraViewsTest, ADragWhereThereIsNoControlLooksAroundFromTheDriversSeat) {
    Views().ChangeState(CameraState::DriverCamera);
    Run(0.2);
    Vec3 ahead = MainCamera().Forward();
    // The middle of the screen, above the speed dial, holds no control.
    const Vec2 from{640, 420};
    Input::Submit({.kind = InputEvent::Kind::PointerDown, .touch = 0, .position = from});
    Loop::Frame(kFrame);
    for (int step = 1; step <= 10; ++step) {
        Input::Submit({.kind = InputEvent::Kind::PointerMove, .touch = 0, .position = from + Vec2(20.0f * step, 0)});
        Loop::Frame(kFrame);
    }
    Input::Submit({.kind = InputEvent::Kind::PointerUp, .touch = 0, .position = from + Vec2(200, 0)});
    Run(0.1);
    Vec3 now = MainCamera().Forward();
    EXPECT_GT(glm::dot(glm::cross(ahead, now), Car().Up()), 0.2f) << "a drag to the right looks right";
    Views().ChangeState(CameraState::CloseCamera);
    Run(0.1);
    EXPECT_EQ(Views().driverCam->Get<HoodCameraRig>()->rotationY, 0) << "leaving the seat faces it forward again";
}

TEST_F(CameraViewsTest, ThePlayersDistanceAndHeightScaleBothChaseViewsAtOnceAndAfterAChange) {
    drive::FollowCamera& chase = *MainCamera().Get<drive::FollowCamera>();
    const float close = Views().closeDistance, high = Views().closeHeight;
    struct Case {
        float distanceScale, heightScale;
    };
    for (const Case& tuned : {Case{1.5f, 0.5f}, Case{0.6f, 2.0f}}) {
        SCOPED_TRACE(tuned.distanceScale);
        Views().ChangeState(CameraState::CloseCamera);
        Views().SetPlayerScale(tuned.distanceScale, tuned.heightScale);
        EXPECT_FLOAT_EQ(chase.settings.distance, close * tuned.distanceScale) << "a shown chase view moves at once";
        EXPECT_FLOAT_EQ(chase.settings.height, high * tuned.heightScale);
        Press("C");
        EXPECT_FLOAT_EQ(chase.settings.distance, close * Views().farDistanceScale * tuned.distanceScale);
        EXPECT_FLOAT_EQ(chase.settings.height, high * Views().farHeightScale * tuned.heightScale);
    }
    Views().ChangeState(CameraState::DriverCamera);
    ChangeCar();
    EXPECT_FLOAT_EQ(chase.settings.distance, Views().closeDistance * 0.6f) << "the new car's view keeps the scale";
    Views().SetPlayerScale(1, 1);
}
