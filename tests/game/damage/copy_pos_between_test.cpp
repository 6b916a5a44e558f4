// An axle beam between two wheels: it sits midway, tilts as one wheel rides up, stands the wheels square to itself
// with their own camber on top, and lets go of them when a crash knocks a wheel off its mount.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "game/damage/visuals/copy_pos_between.h"
#include "game/level/gameplay_manager.h"
#include "game/softbody/collision/simulate_single.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "support/car_scene.h"

namespace {

using engine::Object;
using engine::Vec3;

TEST(BeamTilt, IsTheAngleToTheCarsAxisNegativeWhenTheFirstEndIsHigher) {
    struct Case {
        Vec3 span, axis;
        bool firstHigher;
        float degrees;
    };
    const Case cases[] = {
        {{1.6f, 0, 0}, {1, 0, 0}, false, 0},          {{1, 1, 0}, {1, 0, 0}, false, 45},
        {{1, -1, 0}, {1, 0, 0}, true, -45},           {{0, 0, 0}, {1, 0, 0}, false, 0},
        {{1.6f, 0, 0}, {0, 0, 0}, false, 0},          {{-2, 0, 0}, {1, 0, 0}, false, 180},
        {{0, 0.3f, 2.6f}, {0, 0, 1}, false, 6.5819f}, {{NAN, 0, 0}, {1, 0, 0}, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(copyPosBetween::Tilt(c.span, c.axis, c.firstHigher), c.degrees, 1e-3f)
            << c.span.x << " " << c.span.y << " " << c.span.z;
}

/// A beam of its own under the level driver's car, between two drawn wheels on two mounts 1.6 m apart.
class AxleBeamTest : public testing_support::CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        Run(0.5);
        Object& rig = engine::NewObject("rig", car);
        rig.SetLocalPose(Vec3(0), engine::Quat(1, 0, 0, 0));
        for (float side : {-1.0f, 1.0f}) {
            Object& mount = engine::NewObject("mount", &rig);
            mount.SetLocalPosition({side * 0.8f, 0.4f, -5});
            mounts.push_back(&mount);
            Object& model = engine::NewObject("model", &rig);
            model.SetLocalPosition({side * 0.8f, 0.3f, -5});
            models.push_back(&model);
        }
        beam = &engine::NewObject("beam", &rig);
        beam->SetLocalPosition({0, 0.3f, -5});
        copier = &rig.Add<copyPosBetween>([&](copyPosBetween& c) {
            c.beam = *beam;
            c.p1 = *models[0];
            c.p2 = *models[1];
            c.wheels = {&mounts[0]->Add<drive::CarWheel>(), &mounts[1]->Add<drive::CarWheel>()};
            c.replaceWheelCamber = true;
            c.scaleMultiplier = true;
        });
        Run(1.0 / 60);
    }
    float Camber(int wheel) const { return mounts[static_cast<size_t>(wheel)]->Get<drive::CarWheel>()->camber; }

    std::vector<Object*> mounts, models;
    Object* beam = nullptr;
    copyPosBetween* copier = nullptr;
};

TEST_F(AxleBeamTest, FollowsItsWheelsLeaningThemUntilAKnockedMountLetsGo) {
    struct Case {
        float knock;       ///< metres the left mount is pushed back
        bool tilts;        ///< the beam follows the raised wheel
        bool leansWheels;  ///< and leans the wheels with it
    } cases[] = {{0, true, true}, {0.1f, true, false}, {0.2f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knock);
        models[0]->SetLocalPosition({-0.8f, 0.3f, -5});
        mounts[0]->SetLocalPosition({-0.8f, 0.4f, -5});
        Run(1.0 / 60);
        float rest = copier->angle;
        Vec3 restPlace = beam->LocalPosition();
        for (int wheel : {0, 1}) mounts[static_cast<size_t>(wheel)]->Get<drive::CarWheel>()->camber = 7;

        mounts[0]->SetLocalPosition({-0.8f, 0.4f, -5 - c.knock});
        models[0]->SetLocalPosition({-0.8f, 0.3f + 0.16f, -5});  // the left wheel rides up 0.16 m over 1.6 m
        Run(1.0 / 60);
        const float raised = -std::atan(0.1f) * 57.29578f;
        EXPECT_NEAR(rest, 0, 1e-3f);
        if (c.tilts) {
            EXPECT_NEAR(copier->angle, raised, 1e-2f);
            EXPECT_NEAR(beam->LocalPosition().y, 0.38f, 1e-4f) << "midway between the wheels";
            Vec3 along = beam->Rotation() * engine::kRight;
            Vec3 span = glm::normalize(models[1]->Position() - models[0]->Position());
            EXPECT_NEAR(glm::dot(along, span), 1, 1e-4f) << "the beam lies along its two ends";
            EXPECT_NEAR(beam->LocalScale().x, std::sqrt(1.6f * 1.6f + 0.16f * 0.16f) / 1.6f, 1e-4f);
        } else {
            EXPECT_NEAR(copier->angle, rest, 1e-5f);
            EXPECT_EQ(beam->LocalPosition(), restPlace) << "a loose wheel freezes the beam";
        }
        if (c.leansWheels) {
            // The car controller leans a left wheel by -camber and a right one by +camber about its rolling axis;
            // standing square to the beam, each wheel's up axis is the beam's up axis turned by the wheel's own
            // camber, its top towards the car.
            Vec3 leftSquare = engine::AngleAxis(copier->angle - 7, engine::kForward) * engine::kUp;
            Vec3 rightSquare = engine::AngleAxis(copier->angle + 7, engine::kForward) * engine::kUp;
            Vec3 leftUp = engine::AngleAxis(-Camber(0), engine::kForward) * engine::kUp;
            Vec3 rightUp = engine::AngleAxis(Camber(1), engine::kForward) * engine::kUp;
            EXPECT_NEAR(glm::dot(leftUp, leftSquare), 1, 1e-5f);
            EXPECT_NEAR(glm::dot(rightUp, rightSquare), 1, 1e-5f);
            EXPECT_GT(Camber(0), 7) << "the raised left wheel's top leans further in";
        } else {
            EXPECT_EQ(Camber(0), 7);
            EXPECT_EQ(Camber(1), 7);
        }
    }
}

TEST_F(AxleBeamTest, TakingTheBeamAwayLeavesTheWheelsTheirOwnCamber) {
    for (int wheel : {0, 1}) mounts[static_cast<size_t>(wheel)]->Get<drive::CarWheel>()->camber = 3;
    models[0]->SetLocalPosition({-0.8f, 0.3f + 0.16f, -5});
    Run(1.0 / 60);
    ASSERT_NE(Camber(0), 3) << "the beam leans the wheels";
    engine::Destroy(*copier);
    Run(1.0 / 60);
    EXPECT_EQ(Camber(0), 3);
    EXPECT_EQ(Camber(1), 3);
}

TEST_F(AxleBeamTest, AStretchOnlyBeamGrowsAlongItsOwnYAndKeepsItsPose) {
    copier->scaeleOnly = true;
    Vec3 place = beam->LocalPosition();
    models[1]->SetLocalPosition({1.2f, 0.3f, -5});
    models[0]->SetLocalPosition({-0.8f, 0.5f, -5});
    Run(1.0 / 60);
    EXPECT_EQ(beam->LocalPosition(), place);
    EXPECT_NEAR(beam->LocalScale().y, std::sqrt(2.0f * 2.0f + 0.2f * 0.2f) / 1.6f, 1e-4f);
    EXPECT_EQ(beam->LocalScale().x, 1);
}

class AxleBeamOffTheRoad : public testing_support::EngineTest {};

TEST_F(AxleBeamOffTheRoad, DoesNothingWhereNobodyDrives) {
    Object& rig = engine::NewObject("rig");
    Object& left = engine::NewObject("left", &rig);
    Object& right = engine::NewObject("right", &rig);
    right.SetLocalPosition({1.6f, 0, 0});
    Object& beam = engine::NewObject("beam", &rig);
    copyPosBetween& copier = rig.Add<copyPosBetween>([&](copyPosBetween& c) {
        c.beam = beam;
        c.p1 = left;
        c.p2 = right;
    });
    engine::Loop::Frame(1.0 / 60);
    EXPECT_FALSE(copier.Enabled());
    EXPECT_EQ(beam.LocalPosition(), Vec3(0));
}

class OffRoaderBeamTest : public testing_support::CarSceneTest {};

/// The off-roader rides on solid axles: with one rear wheel up on a kerb the rear beam tilts with it, and each drawn
/// wheel stands square to its beam, after a change from a car that has none.
TEST_F(OffRoaderBeamTest, TheRearBeamTiltsOverAKerbWithItsWheelsSquareToIt) {
    constexpr int kOffRoader = 57;
    gameplayManager::instance->loadNewCar(kOffRoader);
    Run(1.5);
    car = gameplayManager::instance->loadedcar.Get();
    ASSERT_NE(car, nullptr);
    Object* beam = car->Find("Car/Chassis/Shell/Parts/rear axle beam");
    ASSERT_NE(beam, nullptr);
    ASSERT_NE(car->Find("Car/Chassis/Shell/Parts/front axle beam"), nullptr);
    Object& models = *car->Find("Wheel Models");
    auto middle = [&] { return (models.Child(2).Position() + models.Child(3).Position()) * 0.5f; };
    EXPECT_NEAR(glm::distance(beam->Position(), middle()), 0, 0.02f);

    // A kerb under the rear left wheel only.
    Vec3 wheel = models.Child(2).Position();
    Object& kerb = engine::NewObject("kerb");
    kerb.SetPosition({wheel.x - 0.1f, 0.06f, wheel.z});
    kerb.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({0.5f, 0.12f, 1.2f}); });
    Run(1);
    copyPosBetween* copier = beam->Get<copyPosBetween>();
    ASSERT_NE(copier, nullptr);
    EXPECT_LT(copier->angle, -1) << "the left end rides higher";
    EXPECT_NEAR(glm::distance(beam->Position(), middle()), 0, 0.02f);
    Vec3 along = beam->Rotation() * engine::kRight;
    for (int i : {2, 3}) {
        Vec3 axle = models.Child(i).Rotation() * engine::kRight;
        EXPECT_NEAR(std::abs(glm::dot(axle, along)), 1, 1e-4f) << "wheel " << i << " turns on the beam's line";
    }
}

/// A torn-off wheel takes its axle's beam out of sight, and the repair puts both back.
TEST_F(OffRoaderBeamTest, AWheelTornOffHidesItsAxlesBeamUntilTheRepair) {
    gameplayManager::instance->loadNewCar(57);
    Run(1.5);
    car = gameplayManager::instance->loadedcar.Get();
    ASSERT_NE(car, nullptr);
    Object* front = car->Find("Car/Chassis/Shell/Parts/front axle beam");
    Object* rear = car->Find("Car/Chassis/Shell/Parts/rear axle beam");
    ASSERT_TRUE(front && rear);
    simulateSingle* rearRight = car->Find("Wheel Colliders")->Child(3).GetInChildren<simulateSingle>();
    ASSERT_NE(rearRight, nullptr);
    rearRight->pullWheel();
    EXPECT_FALSE(rear->ActiveSelf());
    EXPECT_TRUE(front->ActiveSelf()) << "the other axle keeps its beam";
    rearRight->repair();
    EXPECT_TRUE(rear->ActiveSelf());
}

}  // namespace
