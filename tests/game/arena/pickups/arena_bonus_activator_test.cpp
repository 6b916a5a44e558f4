// A bonus pickup: only the player's car takes it, the bonus sits at the car's centre of mass, and the pickup is
// away for its cooldown.

#include "game/arena/pickups/arena_bonus_activator.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"

namespace {

using engine::Object;
using engine::Vec3;

// The name is the whole content: the tests find a spawned bonus, or prove there is none, by
// looking for "glow" in the scene.
void BuildGlow(Object& root) { root.name = "glow"; }

const engine::Template& Glow() {
    static const engine::Template glow{"tests/bonus glow", BuildGlow};
    return glow;
}

// Builds a pickup at (0, 1, 0) and cars that drive through it along z. Time is counted in steps of
// 0.02 s, so the cooldown checks depend on knowing the step in which the pickup was taken.
class ArenaBonusActivatorTest : public physics_test::PhysicsTest {
protected:
    // Both flags exist to build faulty pickups: one whose collider is solid, one with no collider
    // at all. By default the trigger is a sphere of 1.5 m.
    ArenaBonusActivator& Pickup(bool trigger = true, bool collider = true) {
        Object& object = engine::NewObject("pickup");
        object.SetPosition({0, 1, 0});
        if (collider)
            object.Add<engine::SphereCollider>([&](engine::SphereCollider& ball) {
                ball.SetRadius(1.5f);
                ball.SetTrigger(trigger);
            });
        // The renderer sits on a child, not on the pickup itself, so hiding the pickup has to
        // reach down into its children.
        Object& look = engine::NewObject("look", &object);
        look.Add<engine::MeshRenderer>();
        return object.Add<ArenaBonusActivator>([](ArenaBonusActivator& made) { made._bonusObject = &Glow(); });
    }
    /// A car driving through the pickup: the tag on its body's object, its collider on a child.
    Object& Car(const char* tag, Vec3 from = {0, 1, -8}) {
        Object& root = engine::NewObject("car");
        root.tag = tag;
        root.SetPosition(from);
        auto& body = root.Add<engine::RigidBody>();
        // There is no floor in these tests; without gravity the car keeps its height and passes
        // through the middle of the pickup.
        body.SetUseGravity(false);
        Object& hull = engine::NewObject("hull", &root);
        hull.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1.8f, 1, 4}); });
        // The hull's front starts at z = -6 and the sphere begins at -1.5, so at 10 m/s the car
        // touches it after about 0.45 s.
        body.SetVelocity({0, 0, 10});
        return root;
    }
};

TEST_F(ArenaBonusActivatorTest, ABotDrivingThroughGetsNothing) {
    ArenaBonusActivator& pickup = Pickup();
    Car("Untagged");
    // Two seconds carry the car 20 m, from z = -8 to 12, right through the pickup and out of it.
    Steps(100);
    EXPECT_EQ(engine::FindByName("glow"), nullptr);
    EXPECT_FALSE(pickup.Cooldown());
}

TEST_F(ArenaBonusActivatorTest, ThePlayersCarGetsTheBonusThroughItsBodyAndThePickupIsAwayFor17Seconds) {
    ArenaBonusActivator& pickup = Pickup();
    Object& car = Car("Player");
    int picked = 0;
    // The loop stops in the very step the pickup is taken, so all later step counts start from
    // that moment. The limit of 100 keeps a failing test from running forever.
    for (; picked < 100 && !pickup.Cooldown(); ++picked) Steps(1);
    ASSERT_TRUE(pickup.Cooldown());
    Steps(1);
    Object* bonus = engine::FindByName("glow");
    ASSERT_NE(bonus, nullptr) << "the collider's object has no tag, its body's object has";
    // The car moves 0.2 m per step, so 0.25 m allows the bonus to trail by one step but not more.
    // This car has no centre-of-mass marker, so its own position is the one to follow.
    EXPECT_NEAR(glm::distance(bonus->Position(), car.Position()), 0, 0.25f) << "it follows the car";
    Steps(30);
    EXPECT_EQ(pickup.Place().LocalScale(), Vec3(0)) << "shrunk away";
    EXPECT_FALSE(pickup.Owner().Find("look")->Get<engine::MeshRenderer>()->Enabled()) << "and hidden";
    // Back through it on the way back: nothing while it is away.
    car.Get<engine::RigidBody>()->Place().SetPosition({0, 1, -8});
    // The car was put back at its start with its speed unchanged, so it crosses the pickup a
    // second time during these two seconds, and the bonus must still be the same object.
    Steps(100);
    EXPECT_EQ(pickup.SpawnedBonus(), bonus);
    Steps(688);  // 16.4 s after the pick
    EXPECT_EQ(engine::FindByName("glow"), bonus) << "the bonus lasts the hidden time and the shrinking";
    // That makes 829 steps, or 16.58 s, since the pick: the bonus is gone and the look is visible
    // again, but the cooldown lasts until the pickup has grown back.
    Steps(10);
    EXPECT_EQ(engine::FindByName("glow"), nullptr);
    EXPECT_TRUE(pickup.Owner().Find("look")->Get<engine::MeshRenderer>()->Enabled());
    EXPECT_TRUE(pickup.Cooldown()) << "growing back";
    // At 859 steps, 17.18 s, the full 17 s are over.
    Steps(30);
    EXPECT_FALSE(pickup.Cooldown());
    EXPECT_EQ(pickup.Place().LocalScale(), Vec3(1)) << "grown back";
    // The first car has long driven away, so a fresh one makes a new entry into the trigger.
    Object& next = Car("Player");
    Steps(100);
    EXPECT_TRUE(pickup.Cooldown()) << "taken again";
    EXPECT_NE(engine::FindByName("glow"), nullptr);
    (void)next;
}

TEST_F(ArenaBonusActivatorTest, TheBonusSitsAtTheCentreOfMassMarkerElseAtTheRoot) {
    Object& car = engine::NewObject("car");
    car.SetPosition({4, 0, 4});
    EXPECT_EQ(&ArenaBonusActivator::FindCOM(car), &car) << "no marker: the car itself";
    Object& body = engine::NewObject("body", &car);
    Object& deep = engine::NewObject("COM", &body);
    Object& later = engine::NewObject("later", &car);
    // Both markers are equally deep, one under "body" and one under "later"; the branch that was
    // added first decides.
    engine::NewObject("COM", &later);
    EXPECT_EQ(&ArenaBonusActivator::FindCOM(car), &deep) << "depth first, in child order";
    // Added last and still preferred: the car's own children are all checked before any branch is
    // searched.
    Object& direct = engine::NewObject("COM", &car);
    EXPECT_EQ(&ArenaBonusActivator::FindCOM(car), &direct) << "a direct child comes first";
}

TEST_F(ArenaBonusActivatorTest, WithoutAColliderOrBonusItSaysSoAndWithANonTriggerItMendsIt) {
    // One error is expected for the whole test, and the pickup without a collider is built first;
    // the faults after it may only warn.
    testing_support::ExpectErrors(1);
    Pickup(true, false);
    ArenaBonusActivator& solid = Pickup(false);
    // The collider was built solid, and the pickup has turned it into a trigger by itself.
    EXPECT_TRUE(solid._triggerCollider->IsTrigger());
    solid._bonusObject = nullptr;
    Object& car = Car("Player");
    // Called directly, without driving a car in, so only the answer to the absent bonus is tested.
    // Going into cooldown here would take the pickup away for nothing.
    solid.ActivateBonusForPlayer(car);
    EXPECT_FALSE(solid.Cooldown()) << "no bonus: it stays ready";
    ASSERT_GE(testing_support::WarningLines().size(), 2u);
}

TEST_F(ArenaBonusActivatorTest, AttachedTheBonusIsAChildOfTheAnchor) {
    ArenaBonusActivator& pickup = Pickup();
    // Set after the pickup was built, which works because the choice matters only when a bonus is
    // given.
    pickup._attachToParent = true;
    Object& car = engine::NewObject("car");
    Object& marker = engine::NewObject("COM", &car);
    marker.SetLocalPosition({0, 0.6f, 0.2f});
    pickup.ActivateBonusForPlayer(car);
    ASSERT_NE(pickup.SpawnedBonus(), nullptr);
    EXPECT_EQ(pickup.SpawnedBonus()->Parent(), &marker);
    // No step has run since the activation, so the bonus must be created and placed within the
    // call. The marker's offset of 0.6 up and 0.2 forward tells it apart from the car's root.
    EXPECT_EQ(pickup.SpawnedBonus()->Position(), marker.Position());
}

}  // namespace
