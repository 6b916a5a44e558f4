/*
 * Runs a kit car over floors and checks what its tyres leave behind: skid strips, dust effects and
 * smoke. Most tests let the car settle first, then launch, lift or drive it, and read the strips,
 * the dust pool or the emitter. The last tests leave the car out and feed skid marks to Skids by
 * hand, passing the index returned for one section on as the link for the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/effects/attach_to_tire.h"
#include "game/kitcar/effects/kit_skid_controller.h"
#include "game/kitcar/effects/kit_visual_effect.h"
#include "game/kitcar/effects/skids.h"
#include "kit_car_scene.h"

namespace {

using namespace kitcar_test;

// Looks the strips up by their holder's name at every call. Without a holder the list is empty and
// a loop over it checks nothing, so a test that relies on the strips has to check their number
// first.
std::vector<KitSkidController*> Strips() {
    engine::Object* holder = engine::FindByName("SkidmarksController");
    return holder ? holder->GetAllInChildren<KitSkidController>(true) : std::vector<KitSkidController*>{};
}

/// Launches the car forward at `speed` m/s with its wheels rolling to match.
void Launch(KitCarController& car, float speed) {
    car.rb->SetVelocity(car.Owner().Forward() * speed);
    // Speed over circumference gives turns a second, times 60 the rpm: 10 m/s is about 318 rpm on
    // a 0.3 m wheel.
    for (int i = 0; i < kKitWheelCount; ++i) car.wheelProperties.Wheel(i).SetRpm(speed / (6.2831855f * kRadius) * 60);
}

TEST_F(KitCarTest, EachWheelLaysAStripAlongItsTrack) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(1);
    Launch(car, 10);
    Seconds(2);
    ASSERT_EQ(Strips().size(), 4u);
    for (const KitSkidController* strip : Strips()) {
        EXPECT_GT(strip->sd.verticies.size(), 20u) << strip->Owner().name;
        // The strip's length is bounded: `maxSection` caps its vertices, not its pairs.
        EXPECT_LE(strip->sd.verticies.size(), static_cast<size_t>(strip->maxSection));
        // Every point lies on the road across the wheel's own track, none at the origin.
        for (const engine::Vec3& point : strip->sd.verticies) {
            EXPECT_NEAR(point.y, strip->height, 0.01f);
            // The tracks run at x = -0.75 and +0.75, so the absolute value serves both sides.
            EXPECT_NEAR(std::abs(point.x), kTrack / 2, strip->width) << point.z;
        }
    }
}

TEST_F(KitCarTest, AnEdgeOverNothingLaysNoPairAndBreaksTheStrip) {
    // Rails narrower than the tyre: the wheel stands on them, the rays past its edges find nothing.
    for (float x : {-kTrack / 2, kTrack / 2}) Floor(Surface("asphalt"), {x, 0, 0}, {0.06f, 3000});
    KitCarController& car = MakeKitCar();
    Seconds(1);
    // Shows that the wheel really stands on its rail; otherwise the empty strips could come from a
    // car that fell between the rails.
    ASSERT_TRUE(car.wheelProperties.Wheel(0).IsGrounded());
    Launch(car, 10);
    Seconds(1.5f);
    for (const KitSkidController* strip : Strips()) EXPECT_TRUE(strip->sd.verticies.empty()) << strip->Owner().name;
}

TEST_F(KitCarTest, AStripLiftedOffTheGroundShowsAGap) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(1);
    Launch(car, 10);
    Seconds(1);
    KitSkidController& strip = *Strips()[0];
    const size_t before = strip.sd.verticies.size();
    // More than four vertices mean at least three pairs, so there are joined quads before the
    // break to compare with.
    ASSERT_GT(before, 4u);
    strip.BreakStrip();
    Seconds(1);
    ASSERT_GT(strip.sd.verticies.size(), before + 4);
    // The pair laid before the break starts no quad: it is not joined to the first after it.
    const auto gapStart = static_cast<uint32_t>(before - 2);
    // Six indices make a quad, and the first of them is the first vertex of the pair it starts
    // from.
    for (size_t t = 0; t < strip.sd.tris.size(); t += 6) EXPECT_NE(strip.sd.tris[t], gapStart);
    // Unbroken, n vertices are n / 2 pairs and n / 2 - 1 quads; the gap takes one more. With 40
    // vertices that is 20 pairs, 18 quads and 108 indices.
    EXPECT_EQ(strip.sd.tris.size(), (strip.sd.verticies.size() / 2 - 2) * 6) << "one quad fewer than the pairs allow";
}

TEST_F(KitCarTest, ADustEffectUnusedForTenSecondsLeavesThePoolAndTheScene) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(1);
    TireParticleSytem& pool = car.wheelProperties.TireParticleSytems;
    ASSERT_EQ(pool.vfxs.size(), 1u) << "one kind of ground, one effect";
    // Held up in the air, no wheel raises dust any more.
    car.rb->SetKinematic(true);
    car.Owner().SetPosition({0, 5, 0});
    // The waits of 9 s and then 2 s bracket the ten-second limit, so removal too early fails the
    // first check and too late the second.
    Seconds(9);
    EXPECT_EQ(pool.vfxs.size(), 1u) << "kept while it may be used again";
    Seconds(2);
    EXPECT_TRUE(pool.vfxs.empty());
    EXPECT_EQ(car.Owner().GetAllInChildren<KitVisualEffect>(true).size(), 1u) << "only the template remains";
}

TEST_F(KitCarTest, FourWheelsOnOneGroundMakeOneDustKindOfAllFour) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    Seconds(1);
    const TireParticleSytem& pool = car.wheelProperties.TireParticleSytems;
    ASSERT_EQ(pool.dustDatas.size(), 1u);
    // The density counts the wheels on that ground: four on asphalt merge into one entry of 4
    // instead of making four entries.
    EXPECT_EQ(pool.dustDatas[0].materialDensity, 4);
    EXPECT_EQ(pool.GetTotalDensity(), 4);
    EXPECT_EQ(pool.dustDatas[0].material, "asphalt");
}

TEST_F(KitCarTest, ReversingNeverSmokesTheTyres) {
    Floor(Surface("asphalt"));
    // Filled inside `tune`, which runs during MakeKitCar, so it is valid as soon as the car is
    // returned.
    engine::Object* smoke = nullptr;
    KitCarController& car = MakeKitCar({.tune = [&](KitCarController& k) {
        engine::Object& holder = engine::NewObject("burnout", &k.Owner());
        smoke = &engine::NewObject("smoke", &holder);
        smoke->Add<engine::ParticleEmitter>().rate = 0;
        k.TireBurnOutParticleSystem = &holder;
        // Strong heating, so that the tyres would have every chance to smoke within the two
        // seconds if reversing allowed it.
        k.TireHeatingCoEff = 50;
    }});
    Seconds(1);
    // Hand brake and full throttle forward would smoke; backwards it never does.
    Hold("S");
    Seconds(2);
    EXPECT_EQ(car.CarDirection, Enums::CarDirection::Backward);
    EXPECT_EQ(smoke->Get<engine::ParticleEmitter>()->rate, 0);
}

TEST_F(KitCarTest, ATyresSmokeStaysAtItsContactAndCirclesTheAxle) {
    Floor(Surface("asphalt"));
    KitCarController& car = MakeKitCar();
    engine::WheelCollider* wheel = car.Owner().Find("front axle")->Find("left")->Get<engine::WheelCollider>();
    // The mount is not a child of the car, so its position below can only come from AttachToTire
    // following the wheel.
    engine::Object& mount = engine::NewObject("smoke mount");
    engine::ParticleEmitter& smoke = engine::NewObject("puff", &mount).Add<engine::ParticleEmitter>();
    mount.Add<AttachToTire>([&](AttachToTire& attach) {
        attach.WheelColliderToAttach = wheel;
        attach.rb = car.Owner().Get<engine::RigidBody>();
    });
    Seconds(1);
    // The test never sets `burnPs`; the component finds the emitter among its children by itself.
    EXPECT_EQ(mount.Get<AttachToTire>()->burnPs.Get(), &smoke);
    // A surface moving at 1 m/s on a radius of 0.3 m turns at 1 / 0.3 = 3.33 radians a second.
    EXPECT_NEAR(smoke.orbital.x, 1 / kRadius, 1e-5f) << "round the axle at the rate of the tyre's surface";
    EXPECT_NEAR(mount.Position().y, 0, 0.02f) << "on the ground under the tyre";
    EXPECT_NEAR(mount.Position().x, wheel->Owner().Position().x, 0.02f);
    EXPECT_NEAR(mount.Position().z, wheel->Owner().Position().z, 0.02f);
}

class SkidsTest : public KitCarTest {
protected:
    Skids& Make() {
        Skids& skids = engine::NewObject("skids").Add<Skids>();
        // Lets the component start before a mark is added.
        Frames(1, kKitStep);
        return skids;
    }
};

TEST_F(SkidsTest, AddSkidMarkClampsRefusesAndSkipsClosePoints) {
    Skids& skids = Make();
    const engine::Vec3 up(0, 1, 0);
    // An index of -1 starts a new mark with nothing before it. The intensity of 1.7 is clamped to
    // 1, stored as 255.
    const int first = skids.AddSkidMark({0, 0, 0}, up, 1.7f, -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(skids.skidmarks[0].Intensity, 255);
    EXPECT_EQ(skids.AddSkidMark({0, 0, 1}, up, -0.1f, first), -1);
    EXPECT_EQ(skids.markIndex, 1) << "nothing added";
    // A point 0.2 m on adds no section and returns the previous index, so the caller can keep
    // linking from there.
    EXPECT_EQ(skids.AddSkidMark({0, 0, 0.2f}, up, 0.5f, first), first) << "closer than 0.25 m";
    const int second = skids.AddSkidMark({0, 0, 1}, up, 0.5f, first);
    EXPECT_EQ(second, 1);
    // The first quad of a mark has no length: its start takes the new section's edges.
    EXPECT_EQ(skids.skidmarks[0].Posl, skids.skidmarks[1].Posl);
    EXPECT_NEAR(glm::distance(skids.skidmarks[1].Posl, skids.skidmarks[1].Posr), skids.SkidWidth, 1e-5f);
    // The section is raised off the hit point, which lies at y = 0, by the offset.
    EXPECT_NEAR(skids.skidmarks[1].Pos.y, skids.OfsetFromHitPoint, 1e-6f);
    EXPECT_TRUE(skids.meshUpdated);
}

TEST_F(SkidsTest, TheRingOverwritesItsOldestSection) {
    Skids& skids = engine::NewObject("skids").Add<Skids>([](Skids& s) { s.MaxSkidPartCount = 4; });
    Frames(1, kKitStep);
    int last = -1;
    // Points 1 m apart are far enough not to be skipped. With room for four, the six sections land
    // in slots 0, 1, 2, 3, 0 and 1, so the last returned index is 1 and the next slot is 2.
    for (int i = 0; i < 6; ++i) last = skids.AddSkidMark({0, 0, static_cast<float>(i)}, {0, 1, 0}, 1, last);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(skids.markIndex, 2);
    EXPECT_NEAR(skids.skidmarks[1].Pos.z, 5, 1e-5f);
    Frames(1, kKitStep);
    // The frame writes the waiting sections to the mesh and clears the flag.
    EXPECT_FALSE(skids.meshUpdated);
    // Four vertices for each of the four slots: the mesh is sized by the ring, not by the six
    // sections added.
    EXPECT_EQ(skids.marksMesh->positions.size(), 16u);
}

}  // namespace
