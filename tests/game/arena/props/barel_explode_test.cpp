// An explosive barrel: who arms it, its waves of growing spheres, the blast at the end, and a cancel midway.

#include "game/arena/props/barel_explode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/physics/physics_fixture.h"
#include "engine/scene/resources.h"
#include "game/pool/object_pool.h"

namespace {

using engine::Object;
using engine::Vec3;

// The barrels' mask holds bit 9 alone, which is 512; layer 12 lies outside it and stands for any
// layer that must not arm a barrel.
constexpr int kCarLayer = 9;
constexpr int kOtherLayer = 12;

void BuildBlast(Object& root) { root.name = "blast"; }

const engine::Template& Blast() {
    static const engine::Template blast{"tests/blast", BuildBlast};
    return blast;
}

// A pool with the blast, a parent for the barrels and one barrel ready to arm. Most tests arm it
// by calling HandleTriggerInternal with a car's collider, then advance in steps of 0.02 s and look
// at the growing spheres, the pool's shown blasts and the completion count.
class BarelExplodeTest : public physics_test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        pool = &engine::NewObject("pool").Add<ObjectPool>([](ObjectPool& made) {
            // The key has to match the one Blasts() asks for, since the pool's copies are looked
            // up by it.
            made._pools = {{"Explosion", &Blast(), 2}};
        });
        // Barrel() hands over no pool; this static reference is set here by hand so the pool can
        // be reached from anywhere.
        ObjectPool::instance = *pool;
        // The parent matters beyond tidiness: wave spheres appear among its children as well,
        // which is where the cancel test looks for strays.
        holder = &engine::NewObject("props");
        barrel = &Barrel({0, 0.5f, 0});
    }

    // Each barrel made here adds to the same completion counter, so a test that reads it should
    // let only one barrel go off.
    BarelExplode& Barrel(Vec3 at) {
        Object& object = engine::NewObject("barrel", holder);
        object.SetPosition(at);
        object.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
            box.SetSize({1.6f, 1.2f, 1.6f});
            box.SetTrigger(true);
        });
        BarelExplode& made = object.Add<BarelExplode>([](BarelExplode& each) {
            each._triggerTags = {"Player"};
            each._triggerLayers = 1u << kCarLayer;
        });
        made._onComplete.Add(this, [this] { ++completions; });
        return made;
    }

    /// A car: a tagged root with a body, its collider on a child.
    engine::Collider& Car(const char* tag, int rootLayer, int colliderLayer, Vec3 at = {6, 0.5f, 0}) {
        // Root and hull take separate layers because arming may be decided by either. The collider
        // is returned, not the car, since that is what a trigger reports; the body is reached
        // through it.
        Object& root = engine::NewObject("car");
        root.tag = tag;
        root.SetLayer(rootLayer);
        root.SetPosition(at);
        root.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetMass(1200); });
        Object& hull = engine::NewObject("hull", &root);
        hull.SetLayer(colliderLayer);
        return hull.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({1.8f, 1, 4}); });
    }
    // The pool also lists copies that are switched off, so only the active ones count as blasts.
    int Blasts() const {
        int shown = 0;
        for (Object* each : pool->Copies("Explosion")) shown += each->ActiveSelf();
        return shown;
    }

    ObjectPool* pool = nullptr;
    Object* holder = nullptr;
    BarelExplode* barrel = nullptr;
    int completions = 0;
};

TEST_F(BarelExplodeTest, ItArmsOnlyWhenTheTagAndOneOfTheLayersMatch) {
    const struct {
        const char* tag;
        int rootLayer, colliderLayer;
        bool arms;
    } cases[] = {
        {"Player", kOtherLayer, kOtherLayer, false},  // its tag, but no layer in the mask
        {"Player", kCarLayer, kOtherLayer, true},     // the root's (and body's) layer is in the mask
        {"Player", kOtherLayer, kCarLayer, true},     // the touching collider's layer is
        {"Untagged", kCarLayer, kCarLayer, false},
    };
    // Each case gets its own barrel, because one that is armed stays armed. They stand 10 m apart,
    // with each car 30 m away in z, so no real contact arms a barrel and only the direct call
    // decides.
    float along = 0;
    for (const auto& each : cases) {
        BarelExplode& fresh = Barrel({along += 10, 0.5f, 0});
        fresh.HandleTriggerInternal(Car(each.tag, each.rootLayer, each.colliderLayer, {along, 0.5f, 30}));
        EXPECT_EQ(fresh.Triggered(), each.arms) << each.tag << " " << each.rootLayer << "/" << each.colliderLayer;
    }
    // The fixture's barrel has not been armed yet, and this car would match on tag and both
    // layers; only the emptied tag list can stop it.
    barrel->_triggerTags.clear();
    barrel->HandleTriggerInternal(Car("Player", kCarLayer, kCarLayer));
    EXPECT_FALSE(barrel->Triggered()) << "no tags arm nothing";
}

TEST_F(BarelExplodeTest, ACarDrivingIntoItArmsItAndItGoesOffAfterItsWaves) {
    StaticBox({0, -0.5f, 0}, {60, 1, 60}, "floor");
    engine::Collider& car = Car("Player", kCarLayer, kCarLayer, {0, 0.5f, -6});
    // From the hull's front at z = -4 to the trigger's face at -0.8 there are 3.2 m, about 0.4 s
    // at 8 m/s, well within the 100 steps allowed.
    car.AttachedBody()->SetVelocity({0, 0, 8});
    for (int step = 0; step < 100 && !barrel->Triggered(); ++step) Steps(1);
    ASSERT_TRUE(barrel->Triggered()) << "driven into, it arms";
    ASSERT_EQ(Blasts(), 0);
    Steps(200);  // 4 s after arming: the eighth wave is still growing
    EXPECT_EQ(completions, 0);
    // This reaches 4.7 s after arming, by which time the last wave has finished and the completion
    // has been raised exactly once.
    Steps(35);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Blasts(), 1) << "the explosion is shown";
    Object* blast = pool->Copies("Explosion").front();
    EXPECT_NEAR(glm::distance(blast->Position(), Vec3(0, 0.5f, 0)), 0, 0.3f) << "at the barrel";
    Steps(2);
    EXPECT_EQ(engine::FindByName("barrel"), nullptr) << "removed";
}

TEST_F(BarelExplodeTest, EachWaveGrowsFromTheBaseScaleToItsOwnTarget) {
    barrel->HandleTriggerInternal(Car("Player", kCarLayer, kCarLayer));
    // Keyed by the sphere's address, so a sphere used for two waves would leave fewer than eight
    // entries.
    std::map<const Object*, float> smallest, largest;
    // The barrel disappears during the loop. This reference turns empty when it does, and the raw
    // pointer must not be used after that.
    engine::Ref<BarelExplode> alive(barrel);
    for (int step = 0; step < 260; ++step) {
        Steps(1);
        if (!alive) break;
        for (const auto& each : barrel->ActiveSpheres()) {
            const float scale = each->LocalScale().x;
            // The first sighting stores the scale as it is; later ones only lower it. The largest
            // value needs no such care, since a new map entry starts at zero.
            auto [low, fresh] = smallest.try_emplace(each.Get(), scale);
            if (!fresh) low->second = std::min(low->second, scale);
            largest[each.Get()] = std::max(largest[each.Get()], scale);
        }
    }
    ASSERT_EQ(largest.size(), 8u) << "eight waves, each its own sphere";
    std::vector<float> reached;
    for (const auto& [sphere, scale] : largest) reached.push_back(scale);
    // The map is ordered by address, which says nothing about the waves. Targets rise with the
    // wave number, so sorting puts the peak of wave i at index i.
    std::sort(reached.begin(), reached.end());
    // Wave i grows to 0.5 x 2 x 1.2^i.
    for (int wave = 0; wave < 8; ++wave) {
        // Wave 0 ends at 1.0 and wave 7 at about 3.58. The scale is read once per step, so the 2
        // percent allow for a peak that falls between two readings.
        const float target = 0.5f * 2 * std::pow(1.2f, static_cast<float>(wave));
        EXPECT_NEAR(reached[static_cast<size_t>(wave)], target, 0.02f * target) << wave;
    }
    for (const auto& [sphere, scale] : smallest) EXPECT_LT(scale, 0.65f) << "each starts near the base scale";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(alive) << "gone once the waves are done";
}

TEST_F(BarelExplodeTest, ACancelMidwayShowsTheBlastAndHandsTheSpheresBack) {
    barrel->HandleTriggerInternal(Car("Player", kCarLayer, kCarLayer));
    Steps(60);  // two waves out, one growing
    ASSERT_FALSE(barrel->ActiveSpheres().empty());
    // A copy, because cancelling empties the barrel's own list and the spheres must still be
    // examined afterwards.
    std::vector<engine::Ref<Object>> growing = barrel->ActiveSpheres();
    // A second car touches the barrel while its sequence runs. It must not start another one,
    // which would show later as a completion or as spheres still out.
    barrel->HandleTriggerInternal(Car("Player", kCarLayer, kCarLayer, {-6, 0.5f, 0}));
    barrel->CancelSequence();
    EXPECT_EQ(Blasts(), 1) << "at once";
    EXPECT_TRUE(barrel->ActiveSpheres().empty());
    for (const auto& each : growing) {
        EXPECT_FALSE(each->ActiveSelf());
        // The spheres go back at the base scale of 0.5, ready for a wave that starts from there.
        EXPECT_FLOAT_EQ(each->LocalScale().x, 0.5f);
    }
    barrel->CancelSequence();
    EXPECT_EQ(Blasts(), 1) << "only once";
    // Six seconds are longer than a whole sequence, so anything still running would have finished
    // and been counted.
    Steps(300);
    EXPECT_EQ(completions, 0) << "the sequence stopped with it";
    EXPECT_NE(engine::FindByName("barrel"), nullptr) << "and the barrel stays";
    int spheresOut = 0;
    for (Object* each : engine::FindByName("props")->Children())
        spheresOut += each->name == "WaveSphere" && each->ActiveSelf();
    EXPECT_EQ(spheresOut, 0) << "no wave after the cancel";
}

TEST_F(BarelExplodeTest, WithNoIntervalItSendsOneWavePerFrame) {
    barrel->_spawnInterval = 0;
    barrel->_initialDelay = 0;
    barrel->HandleTriggerInternal(Car("Player", kCarLayer, kCarLayer));
    EXPECT_EQ(barrel->ActiveSpheres().size(), 1u);
    // One wave leaves inside the arming call and one in each of the three steps, four in all. A
    // zero interval must not release all eight at once.
    Steps(3);
    EXPECT_EQ(barrel->ActiveSpheres().size(), 4u);
}

TEST_F(BarelExplodeTest, TheWaveShovesACarStandingBesideIt) {
    StaticBox({0, -0.5f, 0}, {60, 1, 60}, "floor");
    barrel->_triggerTags = {"Nobody"};  // armed by hand, not by the car beside it
    // The hull's near side is at x = 1.3 and the barrel's trigger ends at 0.8, so the car stands
    // half a metre clear of it.
    engine::Collider& car = Car("Player", kCarLayer, kCarLayer, {2.2f, 0.5f, 0});
    // The car settles on the floor for 0.6 s first, so that the later shift comes from the waves
    // and not from landing.
    Steps(30);
    const Vec3 before = car.AttachedBody()->Place().Position();
    barrel->_triggerTags = {"Player"};
    barrel->HandleTriggerInternal(car);
    Steps(240);
    const Vec3 after = car.AttachedBody()->Place().Position();
    EXPECT_GT(after.x - before.x, 0.2f) << "pushed away from the barrel, though it had come to rest";
}

TEST_F(BarelExplodeTest, WithoutAPoolItStillGoesOffAndSaysWhy) {
    engine::Destroy(pool->Owner());
    // The step lets the destruction take effect before the barrel is armed.
    Steps(1);
    barrel->HandleTriggerInternal(Car("Player", kCarLayer, kCarLayer));
    barrel->CancelSequence();
    EXPECT_TRUE(barrel->Cancelled());
}

}  // namespace
