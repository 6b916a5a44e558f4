/*
 * Exercises the kit car's cameras, its demo scripts and two preparation tools in small scenes
 * built by each test. Tests that depend on time or key presses run the scene in fixed steps and
 * then read the positions, names or active flags left behind. The plain rules, such as scroll
 * limits, angle limits and chase distance, are called directly with numbers worked out beforehand.
 * The tools are checked on holders with numbered children, so the names or indices that remain
 * show which ones were picked.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/kitcar/camera/cam_controller.h"
#include "game/kitcar/camera/car_audio_setter.h"
#include "game/kitcar/demo/ceiling_fan.h"
#include "game/kitcar/demo/demo_mouse_look.h"
#include "game/kitcar/demo/playershoot.h"
#include "game/kitcar/demo/verlet3.h"
#include "game/kitcar/prepare/all_prepare.h"
#include "game/kitcar/prepare/clear_tool.h"
#include "kit_car_scene.h"

namespace {

using namespace kitcar_test;

TEST_F(KitCarTest, TheCameraKeyStepsThroughThePositionsAndShowsOnlyItsOwn) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    engine::Object& positions = engine::NewObject("positions", &car.Owner());
    // The order of creation is the order of the positions: chase is 0, hood 1 and seat 2.
    for (const char* name : {"chase", "hood", "seat"}) engine::NewObject(name, &positions);
    CarAudioSetter& setter = positions.Add<CarAudioSetter>([&](CarAudioSetter& s) { s.CarObject = &car.Owner(); });
    Frames(1, kKitStep);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // The key is held for one frame and let go for the next, so that each round counts as a
        // fresh press and moves exactly one position on.
        Hold("C");
        Frames(1, kKitStep);
        Release("C");
        Frames(1, kKitStep);
        seen.push_back(car.SelectedCamPositionIndex);
        EXPECT_EQ(setter.StartIndex, car.SelectedCamPositionIndex);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(positions.Child(c).ActiveSelf(), c == setter.StartIndex);
    }
    // Starting from 0, the third press wraps from the last position back to the first.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(KitCarTest, AChaseCameraAtRestSitsSixMetresBehindAndTwoAbove) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    engine::Object& target = engine::NewObject("chase target", &car.Owner());
    engine::Object& look = engine::NewObject("look", &car.Owner());
    look.SetLocalPosition({0, 1, 1});
    engine::Object& eye = engine::NewObject("camera");
    eye.Add<CamController>([&](CamController& cam) {
        cam.rb = car.Owner().Get<engine::RigidBody>();
        cam.CamSetup.CamPositions = {{.PositionTarget = &target, .LookAtTarget = &look, .Lerp = 1}};
    });
    // Two seconds let the car come to rest on the floor and the camera catch up with it.
    Seconds(2);
    const engine::Vec3 behind = car.Owner().Position() + engine::Vec3(0, 2, 0) - car.Owner().Forward() * 6.0f;
    EXPECT_NEAR(glm::distance(eye.Position(), behind), 0, 0.02f);
    // A dot product above 0.999 means that the view is within about 2.6 degrees of the look
    // target.
    EXPECT_GT(glm::dot(eye.Forward(), glm::normalize(look.Position() - eye.Position())), 0.999f);
    EXPECT_FLOAT_EQ(CamController::ChaseDistance(5), 6);
    EXPECT_NEAR(CamController::ChaseDistance(546), 10, 0.01f);
}

TEST(KitDemoScripts, ShotPowerScrollsWithinItsRange) {
    Playershoot shoot;
    struct Case {
        float from, steps, to;
    };
    // One step changes the power by one. From 10 a step up stays at 10, and from 2 a step down
    // still reaches 1.
    for (Case c : {Case{2, -1, 1}, Case{10, 1, 10}, Case{5, 1, 6}, Case{5, -1, 4}}) {
        shoot.shotPower = c.from;
        shoot.Scroll(c.steps);
        EXPECT_EQ(shoot.shotPower, c.to) << c.from << " " << c.steps;
    }
}

TEST(KitDemoScripts, MouseLookStopsAtItsLimits) {
    EXPECT_EQ(DemoMouseLook::ClampAngle(59 + 5, -60, 60), 60);
    // An angle beyond a full turn is first brought back by 360, so -370 becomes -10. Clamping
    // alone would have given -360.
    EXPECT_EQ(DemoMouseLook::ClampAngle(-370, -360, 360), -10);
    EXPECT_EQ(DemoMouseLook::ClampAngle(30, -60, 60), 30);
}

TEST_F(KitCarTest, ABulletLivesThreeSeconds) {
    engine::Resources::RegisterTemplate("test/bullet", [](engine::Object& root) { root.Add<Bullet>(); });
    engine::Object& shot = engine::Instantiate(*engine::Resources::FindTemplate("test/bullet"), nullptr);
    // The name is how the bullet is looked up later. Once it has been destroyed the reference must
    // not be used, so the test searches by name at 2.9 s and again at 3.1 s.
    shot.name = "the bullet";
    Seconds(2.9f);
    EXPECT_NE(engine::FindByName("the bullet"), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(engine::FindByName("the bullet"), nullptr);
}

TEST_F(KitCarTest, AFanTurnsAtItsSpeedAndTheBlobFallsToTheGround) {
    engine::Object& fan = engine::NewObject("fan");
    fan.Add<CeilingFan>();
    engine::Object& blob = engine::NewObject("blob");
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Four triangles over four points close a tetrahedron, so each point is joined to the other
    // three.
    mesh->subMeshes = {{0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2}};
    blob.Add<engine::MeshRenderer>().mesh = mesh;
    Verlet3& verlet = blob.Add<Verlet3>();
    Seconds(1);
    // The angle between the fan's forward axis and its starting direction is turned into degrees,
    // about 50 after one second. An arc cosine cannot tell a turn past 180 degrees from a smaller
    // one, so it is measured early.
    EXPECT_NEAR(std::acos(glm::dot(fan.Forward(), engine::Vec3(0, 0, 1))) * 57.29578f, 50, 1);
    // Four points with three partners each give 4 * 3 = 12; a pair counts once in each direction.
    EXPECT_EQ(verlet.m_numConstraints, 12) << "every ordered pair of the four points";
    Seconds(12);
    float lowest = 100;
    for (const Verlet3::Point& point : verlet.m_points) lowest = std::min(lowest, point.curPos.y);
    EXPECT_NEAR(lowest, 0, 0.05f) << "it lies on the ground";
}

}  // namespace

namespace {

using namespace kitcar_test;

TEST_F(KitCarTest, TheClearToolTakesEveryNthChild) {
    engine::Object& holder = engine::NewObject("holder");
    for (int i = 1; i <= 7; ++i) engine::NewObject("child " + std::to_string(i), &holder);
    // With a step of 3 among seven children, the third and the sixth go, hence the count of 2.
    clearTool& tool = holder.Add<clearTool>([](clearTool& t) { t.clearN = 3; });
    EXPECT_EQ(tool.clear(), 2);
    // A frame is run before the children are listed, to let the removal take effect.
    Frames(1, kKitStep);
    std::vector<std::string> left;
    for (engine::Object* child : holder.Children()) left.push_back(child->name);
    EXPECT_EQ(left, (std::vector<std::string>{"child 1", "child 2", "child 4", "child 5", "child 7"}));
    EXPECT_EQ(tool.obj.size(), 5u);
    // Zero needs its own case, since a remainder by zero is undefined. It removes nothing and the
    // five children stay.
    tool.clearN = 0;
    EXPECT_EQ(tool.clear(), 0) << "every 0-th is none";
    EXPECT_EQ(holder.ChildCount(), 5);
}

TEST_F(KitCarTest, ThePreparationSetStepsBackFromTheFirstCarToTheLast) {
    engine::Object& set = engine::NewObject("set");
    for (int i = 0; i < 5; ++i) engine::NewObject("car " + std::to_string(i), &set);
    // The list gets as many entries as the set has children, so an index into one fits the other.
    allPrepare& prepare = set.Add<allPrepare>([](allPrepare& p) { p.prepareList.resize(5); });
    // Stepping back from 0 wraps round to the last index, 4, and only that child stays on. The
    // step forward after it wraps from 4 to 0.
    prepare.prevCar();
    EXPECT_EQ(prepare.curn, 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(set.Child(i).ActiveSelf(), i == 4);
    prepare.nextCar();
    EXPECT_EQ(prepare.curn, 0);
    prepare.prepareList.clear();
    prepare.nextCar();  // nothing to step through: a warning, no division by zero
    EXPECT_EQ(prepare.curn, 0);
}

}  // namespace
