// The soft tyres of a car whose record asks for them: fitted in place of the plain rubber where the car is driven,
// flat on the ground under the car's weight, much flatter once punctured, and round and pumped up after a repair.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/physics/capsule_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gadgets/tire_deformation.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "support/car_scene.h"

namespace {

constexpr float kOnGround = 0.004f;  ///< metres: a tyre point this near the lowest one lies in the flat

/// How long the tyre's flat on the ground is, along the car: the spread of the drawn points within `kOnGround` of
/// the lowest one, in world space, measured along `car`.
float FlatLength(const TireDeformation& tyre, const engine::Object& car) {
    const engine::MeshRenderer& drawn = *tyre.rubberRend.Get();
    const engine::Object& at = drawn.Owner();
    float lowest = std::numeric_limits<float>::infinity();
    for (const engine::Vec3& p : drawn.mesh->positions) lowest = std::min(lowest, at.TransformPoint(p).y);
    float front = -std::numeric_limits<float>::infinity(), back = -front;
    for (const engine::Vec3& p : drawn.mesh->positions) {
        engine::Vec3 world = at.TransformPoint(p);
        if (world.y > lowest + kOnGround) continue;
        float along = car.InverseTransformPoint(world).z;
        front = std::max(front, along);
        back = std::min(back, along);
    }
    return front - back;
}

class SoftTyresTest : public testing_support::CarSceneTest {};

}  // namespace

TEST_F(SoftTyresTest, TheCarsOwnTyresGiveWayToSoftOnesThatFlattenUnderItsWeightAndMoreWhenPunctured) {
    Run(1);
    bodyMesh& body = *bodyMesh::instance.Get();
    ASSERT_TRUE(body.softTyres) << "the catalogue marks car 24";
    drive::CarController& controller = *car->Get<drive::CarController>();
    std::array<float, 4> standing{};
    for (size_t i = 0; i < 4; ++i) {
        TireDeformation* soft = body.softTires[i].Get();
        ASSERT_NE(soft, nullptr) << "wheel " << i;
        EXPECT_EQ(soft->m_vehicleWheel.Get(), controller.wheels[i].Get());
        const engine::MeshRenderer* plain =
            controller.wheels[i]->visual->Find("Tire/rubber")->Get<engine::MeshRenderer>();
        EXPECT_FALSE(plain->Enabled()) << "the plain rubber is hidden";
        EXPECT_NE(soft->rubberRend->mesh, plain->mesh) << "each soft tyre squashes a copy of its own";
        EXPECT_EQ(soft->rubberRend->materials, plain->materials) << "and wears the car's rubber";
        ASSERT_NE(soft->XRayCopy(), nullptr);
        EXPECT_EQ(soft->XRayCopy()->mesh, soft->rubberRend->mesh) << "its x-ray copy flattens with it";
        standing[i] = FlatLength(*soft, *car);
        // About 3.4 kN on each wheel sags the tread some 1.5 cm: a flat of about a hand's width.
        EXPECT_GT(standing[i], 0.1f) << "wheel " << i;
        EXPECT_LT(standing[i], 0.3f) << "wheel " << i;
    }

    // The spike strip lets the wheel down and pumps it up again at the respawn, before the body's repair.
    drive::CarWheel& spiked = *controller.wheels[0];
    spiked.Deflate();
    Run(2.5);
    TireDeformation& punctured = *body.softTires[0].Get();
    EXPECT_NEAR(punctured.Flatness(), 1, 0.02f);
    EXPECT_GT(FlatLength(punctured, *car), 1.6f * standing[0])
        << "a flat tyre lies on the ground along much more of it";
    EXPECT_NEAR(FlatLength(*body.softTires[1].Get(), *car), standing[1], 0.05f) << "the other tyres keep their air";
    spiked.Inflate();
    body.repair();
    EXPECT_EQ(punctured.Flatness(), 0) << "round again at once, not pumped up over time";
    Run(0.1);
    EXPECT_NEAR(FlatLength(punctured, *car), standing[0], 0.05f);

    // A puncture of the body's own lasts until the car is replaced.
    body.explodeRubber(1);
    Run(2.5);
    body.repair();
    Run(2.5);
    EXPECT_FALSE(body.softTires[1]->inflated);
    EXPECT_NEAR(body.softTires[1]->Flatness(), 1, 0.02f);
    gameplayManager::instance->loadNewCar(24);
    Run(0.5);
    for (const auto& soft : bodyMesh::instance->softTires) EXPECT_EQ(soft->Flatness(), 0);
}

TEST_F(SoftTyresTest, CarsTheCatalogueDoesNotMarkKeepTheirPlainTyres) {
    gameplayManager::instance->loadNewCar(0);
    Run(0.5);
    bodyMesh& body = *bodyMesh::instance.Get();
    EXPECT_FALSE(body.softTyres);
    for (const auto& soft : body.softTires) EXPECT_EQ(soft.Get(), nullptr);
    EXPECT_EQ(gameplayManager::instance->loadedcar->GetInChildren<TireDeformation>(true), nullptr);
}

TEST_F(SoftTyresTest, APolePressedIntoATyreDentsItsRubberAndARepairMakesItRoundAgain) {
    Run(1);
    bodyMesh& body = *bodyMesh::instance.Get();
    TireDeformation& tyre = *body.softTires[1].Get();  // front right
    const std::vector<engine::Vec3> standing = tyre.rubberRend->mesh->positions;
    // A pole just ahead of the tyre, 6 cm into its tread at the hub's height.
    const engine::Object& at = tyre.Owner();
    engine::Vec3 ahead = engine::Normalised(engine::Vec3(car->Forward().x, 0, car->Forward().z));
    constexpr float kPole = 0.15f, kInto = 0.06f;
    engine::Object& pole = engine::NewObject("pole");
    pole.SetPosition(at.Position() + ahead * (tyre.maxRadius * at.LossyScale().y + kPole - kInto));
    pole.Add<engine::CapsuleCollider>([](engine::CapsuleCollider& c) {
        c.SetRadius(kPole);
        c.SetHeight(4);
    });
    Run(0.1);
    auto largestShift = [&] {
        float largest = 0;
        const auto& now = tyre.rubberRend->mesh->positions;
        for (size_t i = 0; i < now.size() && i < standing.size(); ++i)
            largest = std::max(largest, glm::distance(now[i], standing[i]));
        return largest;
    };
    EXPECT_GT(largestShift(), 0.03f) << "the rubber gives where the pole meets it";

    engine::Destroy(pole);
    body.repair();
    Run(0.1);
    EXPECT_LT(largestShift(), 0.001f) << "round again, standing as it stood before the pole";
}
