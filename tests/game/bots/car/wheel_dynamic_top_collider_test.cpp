/*
 * Checks the two makers of a collider for the top half of a wheel: one is slightly smaller than
 * the wheel and switches on when the ground leans, the other is slightly larger. Both tests take a
 * wheel from a simulated car, hand it and an empty MeshCollider to the component, step the car and
 * then measure the assigned mesh.
 */
#include <gtest/gtest.h>

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "game/bots/car/wheel_dynamic_top_collider.h"
#include "game/services/tools/top_wheel_collider_creator.h"
#include "packages/drive/car_wheel.h"
#include "packages/drive/physics_car.h"
#include "support/engine_test.h"

namespace {

class WheelDynamicTopColliderTest : public testing_support::EngineTest {};

TEST_F(WheelDynamicTopColliderTest, TheTopColliderStaysOffOnLevelGroundAndComesOnWhereTheGroundLeansPastThirtyDegrees) {
    drive_test::PhysicsCar car(drive::DefaultSaloon(), 0.002f);
    car.Step({});  // the car finds its wheels
    car.Place({0, 0, 0}, 0, 0, 0.05f);
    drive::CarWheel& wheel = *car.Controller().wheels[0];
    // The rule weighs the ground's normal against the component's own right axis: a watcher turned about its
    // forward axis sees level ground as leaning.
    engine::Object& watcher = engine::NewObject("top collider", &car.Controller().Owner());
    engine::Object& shell = engine::NewObject("top shell", &car.Controller().Owner());
    auto& collider = shell.Add<engine::MeshCollider>();
    auto& top = watcher.Add<WheelDynamicTopCollider>([&](WheelDynamicTopCollider& made) {
        made._topMeshCollider = collider;
        made._wheelController = wheel;
    });
    // The car was placed a little above the ground; these steps let it settle until the wheel is
    // grounded.
    for (int i = 0; i < 200; ++i) car.Step({});
    ASSERT_TRUE(wheel.Grounded());
    EXPECT_FALSE(collider.Enabled()) << "level ground";
    const engine::Mesh* shape = collider.AssignedGeometry();
    ASSERT_NE(shape, nullptr);
    float highest = 0;
    for (engine::Vec3 p : shape->positions) highest = std::max(highest, p.y);
    EXPECT_NEAR(highest, WheelDynamicTopCollider::Shrunk(wheel.Radius()), 1e-4f) << "the top half, a little smaller";
    // A small wheel loses a tenth, 0.1 to 0.09, but 0.4 loses 0.025 and not the 0.04 that a tenth
    // would be.
    EXPECT_NEAR(WheelDynamicTopCollider::Shrunk(0.1f), 0.09f, 1e-6f);
    EXPECT_NEAR(WheelDynamicTopCollider::Shrunk(0.4f), 0.375f, 1e-6f);

    struct Case {
        float lean;
        bool on;
    };
    // 25 and 35 lie on either side of the 30 degree limit, -40 shows that the direction of the
    // lean does not matter, and the closing 0 that the collider goes off again.
    for (Case c : {Case{25, false}, Case{35, true}, Case{-40, true}, Case{0, false}}) {
        watcher.SetLocalEulerAngles({0, 0, c.lean});
        // The collider is switched during a step, so the new angle shows after one.
        car.Step({});
        EXPECT_EQ(collider.Enabled(), c.on) << c.lean << " degrees";
    }
    EXPECT_EQ(top._rotationTargetTransform.Get(), &wheel.Place()) << "it turns with the wheel's mount";
}

TEST_F(WheelDynamicTopColliderTest, TheAuthorsTopColliderIsTheWheelsTopHalfATenthLargerAtMostTenCentimetres) {
    drive_test::PhysicsCar car(drive::DefaultSaloon(), 0.002f);
    car.Step({});
    drive::CarWheel& wheel = *car.Controller().wheels[0];
    engine::Object& shell = engine::NewObject("top shell", &car.Controller().Owner());
    auto& collider = shell.Add<engine::MeshCollider>();
    shell.Add<TopWheelColliderCreator>([&](TopWheelColliderCreator& made) {
        made._wheel = wheel;
        made.topMeshCollider = collider;
    });
    car.Step({});
    const engine::Mesh* shape = collider.AssignedGeometry();
    ASSERT_NE(shape, nullptr);
    float highest = 0, widest = 0;
    for (engine::Vec3 p : shape->positions) {
        highest = std::max(highest, p.y);
        // The mesh is centred across the wheel, so its width is twice the largest x.
        widest = std::max(widest, 2 * p.x);
    }
    float margin = std::min(0.1f * wheel.Radius(), 0.1f);
    EXPECT_NEAR(highest, wheel.Radius() + margin, 1e-4f);
    // The margin is added to the whole width, half of it on each side.
    EXPECT_NEAR(widest, car.Controller().settings.tyres.width + margin, 1e-4f);
    // A tenth of 0.3 is 0.03; a tenth of 1.5 would be 0.15 and is held at 0.1; a radius of zero
    // gives no margin.
    for (auto [radius, expected] : {std::pair{0.3f, 0.03f}, {1.5f, 0.1f}, {0.0f, 0.0f}})
        EXPECT_NEAR(TopWheelColliderCreator::Margin(radius), expected, 1e-6f) << radius;
}

}  // namespace
