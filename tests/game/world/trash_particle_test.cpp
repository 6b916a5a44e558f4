/*
 * Checks a bin that bursts some time after a suitably tagged car touches it. The touch starts a
 * countdown made of a first wait and a number of waves; at its end the bin shows a pooled
 * explosion in its place, announces completion and removes itself. The pool has to exist with its
 * template before that, which the fixture sees to.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/pool/object_pool.h"
#include "game/world/props/trash_particle.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr double kFrame = 0.02;

class TrashParticleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The template must be registered before the pool is added, because the pool's set-up
        // looks it up by name.
        Resources::RegisterTemplate("Test/Burst", [](Object& root) { root.name = "burst"; });
        pool = &NewObject("pool").Add<ObjectPool>([](ObjectPool& made) {
            made._pools.emplace_back("Explosion", Resources::FindTemplate("Test/Burst"), 1, nullptr);
        });
    }
    void TearDown() override {
        // The registry is static and would keep the template for the tests that follow, so it is
        // taken out again here.
        Resources::Unregister("Test/Burst");
        EngineTest::TearDown();
    }
    // Places a trigger box at z = 20, 70 m from where Car() starts, so nothing touches until a
    // test moves the car.
    TrashParticle& Bin(std::vector<std::string> tags, int waves = 8) {
        Object& bin = NewObject("bin");
        bin.SetPosition({0, 0, 20});
        bin.Add<BoxCollider>([](BoxCollider& box) { box.SetTrigger(true); });
        return bin.Add<TrashParticle>([&](TrashParticle& made) {
            made._triggerTags = std::move(tags);
            made._initialPoolSize = waves;
        });
    }
    /// A car whose body is tagged "Car" and whose collider sits on an untagged child, as a wheel's does.
    Object& Car() {
        Object& car = NewObject("car");
        car.tag = "Car";
        car.SetPosition({0, 0, -50});
        car.Add<RigidBody>().SetUseGravity(false);
        // The collider has no tag of its own. For the bin to react it must look up from the wheel
        // to the tagged root.
        NewObject("wheel", &car).Add<BoxCollider>();
        return car;
    }
    static void Wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Loop::Frame(kFrame);
    }
    // Null as long as the pool has made no copy, so tests check for that before they use it.
    Object* Burst() const { return pool->Copies("Explosion").empty() ? nullptr : pool->Copies("Explosion").front(); }
    ObjectPool* pool = nullptr;
};

}  // namespace

TEST_F(TrashParticleTest, ATaggedCarBurstsTheBinAfterItsWavesAndTheBinIsGone) {
    TrashParticle& bin = Bin({"Car"});
    // The bin destroys itself during this test. The Ref turns empty when that happens, whereas the
    // plain reference must not be used after the burst.
    Ref<Object> binObject = bin.Owner();
    int completions = 0;
    bin._onComplete.Add(this, [&] { ++completions; });
    Object& car = Car();
    Wait(0.04);
    ASSERT_NE(Burst(), nullptr);
    EXPECT_FALSE(Burst()->ActiveSelf());
    car.SetPosition({0, 0, 20});
    Wait(0.1);
    ASSERT_TRUE(bin.Triggered()) << "its root is tagged";
    car.SetPosition({0, 0, -50});
    Wait(0.1);
    car.SetPosition({0, 0, 20});  // a second touch changes nothing
    // Counted from the first touch, this check comes at 0.1 + 0.1 + 4 = 4.2 s and the next at 4.8
    // s, either side of the burst at 4.5 s.
    Wait(4.0);
    EXPECT_FALSE(Burst()->ActiveSelf()) << "not before 0.5 + 8 x 0.5 s";
    Wait(0.6);
    EXPECT_TRUE(Burst()->ActiveSelf());
    EXPECT_EQ(Burst()->Position(), Vec3(0, 0, 20));
    EXPECT_FALSE(binObject) << "the bin removed itself";
    EXPECT_EQ(completions, 1) << "the completion is announced once";
}

// An empty tag list matches no one; it does not mean that whatever touches the bin sets it off.
TEST_F(TrashParticleTest, NoTagsMeansNothingEverBurstsIt) {
    TrashParticle& bin = Bin({});
    Object& car = Car();
    car.SetPosition({0, 0, 20});
    Wait(0.2);
    EXPECT_FALSE(bin.Triggered());
}

TEST_F(TrashParticleTest, WithoutWavesItBurstsRightAfterTheFirstWait) {
    Bin({"Car"}, 0);
    Object& car = Car();
    car.SetPosition({0, 0, 20});
    // With no waves the countdown is just the 0.5 s of the first wait. The extra 0.2 s leaves time
    // for the contact to be noticed.
    Wait(0.7);
    ASSERT_NE(Burst(), nullptr);
    EXPECT_TRUE(Burst()->ActiveSelf());
}
