// What the hinged parts tell the damage indicator: every impact marks the doors as hurt, and a part that comes off,
// however it goes, marks its own place as broken.

#include <gtest/gtest.h>

#include "game/damage/meter/indicator_damage.h"
#include "game/damage/parts/door_joint.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/springs/spring_softness.h"
#include "support/car_scene.h"

namespace {

class DoorMarksTest : public testing_support::CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        indicator = &engine::NewObject("damage indicator").Add<indicatorDamage>();
        Run(0.5);
        ASSERT_EQ(CollisionManager::instance->DamageIndicator(), indicator);
    }
    indicatorDamage* indicator = nullptr;
};

constexpr float kKnock = 0.8f;  ///< metres an end of a loose part is knocked back, past what lets it go

// The indicator's parts: 0 front bumper, 1 left fender, 2 right fender, 5 left doors, 6 right doors, 7 back bumper.
constexpr struct {
    const char* part;
    int mark;
} kDoors[] = {{"door_FL", 5}, {"door_RL", 5}, {"door_FR", 6}, {"door_RR", 6}},
  kLoose[] = {{"frontBumper", 0}, {"fender_FL", 1}, {"fender_FR", 2}, {"backBumper", 7}};

}  // namespace

TEST_F(DoorMarksTest, AnImpactMarksTheDoorsHurtAndNothingElse) {
    for (doorJoint* joint : car->GetAllInChildren<doorJoint>()) joint->enableJoint();
    std::array<int, indicatorDamage::kParts> expected{};
    expected[5] = expected[6] = 1;
    EXPECT_EQ(indicator->damage, expected);
}

TEST_F(DoorMarksTest, APartThatComesOffMarksItsOwnPlaceBroken) {
    auto onlyMarked = [&](const char* part, int mark) {
        for (int n = 0; n < indicatorDamage::kParts; ++n)
            EXPECT_EQ(indicator->damage[static_cast<size_t>(n)], n == mark ? 2 : 0) << part << ", mark " << n;
    };
    for (const auto& door : kDoors) {
        indicator->repair();
        doorJoint& joint = *Part(door.part).Get<doorJoint>();
        joint.breakExternal();
        EXPECT_TRUE(joint.breaked) << door.part;
        onlyMarked(door.part, door.mark);
    }
    // Bumpers and fenders hang on no hinge: they come loose when an end is knocked far enough.
    for (const auto& part : kLoose) {
        indicator->repair();
        springSoftness& net = *Part(part.part).Get<springSoftness>();
        size_t end = static_cast<size_t>(net.sides[1]);
        net.cloth->controlPoints[end]->SetPosition(
            net.Owner().TransformPoint(net.cloth->initVertices[end] + engine::Vec3(0, 0, -kKnock)));
        Run(2.0 / 60);
        EXPECT_TRUE(net.breaked) << part.part;
        onlyMarked(part.part, part.mark);
    }
}
