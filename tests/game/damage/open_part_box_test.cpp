// The doors and the hood open and shut when the player taps the dot on them: the dots show only while the features
// panel asks for them, a tap turns the part to its open stop at its own speed and a second tap takes it back, and a
// repair or a new car shuts everything.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/open_part_box.h"
#include "support/car_scene.h"

namespace {

class OpenPartBoxTest : public testing_support::CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        engine::Ui::Install();  // which turns the submitted pointer events into each frame's touches
        engine::Screen::SetSize(1280, 720);
    }
    /// The dot of a part, active or not.
    openPartBox* Dot(const char* part) { return Part(part).GetInChildren<openPartBox>(true); }
    /// Taps the screen, by default in its middle, with a camera `from` the dot looking at it.
    void TapOn(const openPartBox& dot, engine::Vec3 from, engine::Vec2 share = {0.5f, 0.5f}) {
        engine::Object& eye = engine::NewObject("eye");
        eye.Add<engine::Camera>();
        eye.SetPosition(dot.Owner().Position() + from);
        eye.LookAt(dot.Owner().Position());
        engine::Vec2 pixel = share * engine::Vec2(engine::Screen::Width(), engine::Screen::Height());
        engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerDown, .position = pixel});
        engine::Input::Submit({.kind = engine::InputEvent::Kind::PointerUp, .position = pixel});
        Run(1.0 / 60);
        engine::Destroy(eye);
    }
};

}  // namespace

TEST_F(OpenPartBoxTest, TheDotsShowOnlyWhileAskedForAndATapOpensAPartToItsStopAndASecondShutsIt) {
    Run(0.5);
    CollisionManager& manager = *CollisionManager::instance.Get();
    const char* parts[] = {"door_FL", "door_FR", "door_RL", "door_RR", "hood"};
    for (const char* part : parts) {
        ASSERT_NE(Dot(part), nullptr) << part;
        EXPECT_FALSE(Dot(part)->Owner().ActiveInHierarchy()) << part << ": hidden until the panel asks";
        EXPECT_EQ(Dot(part)->joint.Get(), Part(part).Get<doorJoint>()) << part;
    }
    manager.ShowOpenables(true);
    for (const char* part : parts) EXPECT_TRUE(Dot(part)->Owner().ActiveInHierarchy()) << part;

    // Each part opens to its own stop: the left doors one way, the right doors the other, the hood upwards.
    const struct {
        const char* part;
        float open;  ///< degrees
    } stops[] = {{"door_FL", 70}, {"door_FR", -70}, {"hood", -55}};
    for (const auto& stop : stops) {
        doorJoint& joint = *Part(stop.part).Get<doorJoint>();
        joint.ToggleOpen();
        Run(0.5);
        EXPECT_NEAR(joint.openVal, stop.open * 27.5f / std::abs(stop.open), 1.5f)
            << stop.part << ": 55 degrees a second";
        Run(1.5);
        EXPECT_EQ(joint.openVal, stop.open) << stop.part;
        EXPECT_FALSE(joint.nowOpen) << stop.part;
    }
    doorJoint& hood = *Part("hood").Get<doorJoint>();
    EXPECT_GT(Part("hood").TransformPoint({0, 0, 1}).y, Part("hood").Position().y + 0.5f) << "the hood's front is up";

    doorJoint& left = *Part("door_FL").Get<doorJoint>();
    engine::Vec3 outside = -car->Right() * 1.5f;
    TapOn(*Dot("door_FL"), outside);
    EXPECT_TRUE(left.nowClose) << "a tap on an open door's dot shuts it";
    Run(0.2);
    TapOn(*Dot("door_FL"), outside + car->Forward() * 0.3f);
    EXPECT_TRUE(left.nowOpen) << "and a tap while it closes opens it again";
    TapOn(*Dot("door_FL"), outside, {0.1f, 0.1f});
    EXPECT_TRUE(left.nowOpen) << "a tap that misses the dot does nothing";

    manager.repairAll();
    Run(0.1);
    for (const auto& stop : stops) EXPECT_EQ(Part(stop.part).Get<doorJoint>()->openVal, 0) << stop.part;
    EXPECT_NEAR(hood.HingeAngle(), 0, 0.5f) << "shut on its hinge";

    gameplayManager::instance->loadNewCar(24);
    Run(0.5);
    car = gameplayManager::instance->loadedcar.Get();
    EXPECT_FALSE(CollisionManager::instance->OpenablesShown()) << "a new car comes with its dots hidden";
    EXPECT_FALSE(Dot("door_FL")->Owner().ActiveInHierarchy());
}
