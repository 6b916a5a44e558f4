// The eight bot cars as the generator builds them: each stands on its four wheels with everything a bot needs, dents
// and loses health where it is hit, loses a door to a hard hit beside it, cracks its glass below half health, lights
// its back lamps while it brakes, and alone on the road is light on the physics step without missing a crash.

#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "content/bots/bot_car.h"
#include "content/bots/bot_car_kinds.h"
#include "content/cars/car_geometry.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/car/backlights_view.h"
#include "game/bots/car/car_view.h"
#include "game/bots/car/coarse_wheel_rate.h"
#include "game/bots/car/glass_view.h"
#include "game/bots/car/latched_panel.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/car/wheels_view.h"
#include "game/bots/death/bot_manager.h"
#include "game/bots/death/bot_types_holder_so.h"
#include "game/health/health_controller.h"
#include "game/health/joint_controller.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/softbody/simple/damage_data.h"
#include "game/softbody/simple/soft_deformation.h"
#include "game/softbody/skin/fast_node.h"
#include "support/engine_test.h"
#include "support/first_body_hit.h"

using engine::Object;
using engine::Vec3;

namespace {

// Seconds in one frame. Run divides by it and drops the fraction, so Run(kFrame) steps one frame,
// Run(kFrame * 2) steps two, and a time shorter than kFrame steps none.
constexpr double kFrame = 1.0 / 60;

// Lays a ground whose top is at height 0, so a height read off a car is its height above the road.
// Tests put bots on it, step the scene with Run and then read the state the steps left behind.
class BotCarTemplateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The box is 1 m thick and centred at -0.5, which puts its top at 0. It reaches 200 m each
        // way, enough for the oncoming car that starts 80 m down the road.
        Object& ground = engine::NewObject("ground");
        ground.SetPosition({0, -0.5f, 0});
        ground.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({400, 1, 400}); });
    }
    /// A bot of `type` let down onto the ground at `x`, settled.
    static Object& Bot(CarType type, float x = 0) {
        // Returns before any frame has run: the caller has to Run first, so that the car drops its
        // 5 cm and comes to rest before anything is measured.
        Object& bot = engine::NewObject("bot");
        bot.SetPosition({x, 0.05f, 0});
        content::BuildBotCar(type, bot);
        return bot;
    }
    static void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame), kFrame); }
    /// The largest distance of any dented node from where it started.
    static float LargestDent(const SoftDeformation& dents) {
        // Local positions are compared, so the car's own travel does not count as a dent. A node
        // whose handle is empty is skipped, and with no nodes at all the result is 0.
        float largest = 0;
        for (size_t i = 0; i < dents.allControlPoints.size(); ++i)
            if (const engine::Transform* node = dents.allControlPoints[i].Get())
                largest = std::max(largest, glm::distance(node->LocalPosition(), dents.StartPosition(i)));
        return largest;
    }
    static engine::Material& Windscreen(Object& bot) {
        // The renderer carries several surfaces, so the windscreen's material is picked by the
        // index the view holds. An index outside the list, a negative one included, makes at()
        // throw instead of reading a wrong material.
        GlassView& glass = *bot.Get<GlassView>();
        return *glass._frontGlassMeshRenderer->materials.at(static_cast<size_t>(glass._frontGlassMaterialIndex));
    }
};

}  // namespace

TEST_F(BotCarTemplateTest, EachOfTheEightStandsOnItsWheelsWithEverythingABotCarries) {
    for (CarType type : content::kBotCarTypes) {
        const content::BotCarKind& kind = content::BotCarKindOf(type);
        SCOPED_TRACE(kind.slug);
        Object& bot = Bot(type);
        Run(2);

        auto* drive = bot.Get<WheelColliderCarController>();
        // The checks below go through this pointer, so a missing one has to end the test. ASSERT
        // returns from the whole test body: the kinds after a failing one are not tried.
        ASSERT_NE(drive, nullptr);
        const char* names[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
        // In the same order as the names, so that index i pairs them: a front left wheel handed
        // out as the front right one fails on its owner's name.
        engine::WheelCollider* wheels[] = {drive->FrontLeftWheel(), drive->FrontRightWheel(), drive->RearLeftWheel(),
                                           drive->RearRightWheel()};
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(wheels[i], nullptr) << names[i];
            EXPECT_EQ(wheels[i]->Owner().name, names[i]);
            EXPECT_TRUE(wheels[i]->IsGrounded()) << names[i];
            Vec3 centre;
            engine::Quat turn;
            // The ground's top is at 0, so a wheel that just rests on it has its centre one radius
            // up. More than 3 cm below that the spring sags, more than 3 cm above it holds the car
            // too high.
            wheels[i]->GetWorldPose(centre, turn);
            // The springs are tuned to the car's weight: the wheels settle where the drawn wheels stand.
            EXPECT_NEAR(centre.y, kind.car.wheelRadius, 0.03f) << names[i];
        }
        EXPECT_NEAR(bot.Position().x, 0, 0.05f) << "it stands still where it was let down";
        EXPECT_GT(drive->motorTorque, 0);
        EXPECT_GT(drive->brakeTorque, 0);

        auto* health = bot.Get<HealthController>();
        ASSERT_NE(health, nullptr);
        // Compared exactly, after two seconds on the ground: the drop and the settling must not
        // cost the bot any health.
        EXPECT_EQ(health->CurrentHealth(), kind.health);
        auto* dents = bot.Get<SoftDeformation>();
        ASSERT_NE(dents, nullptr);
        EXPECT_GE(dents->_fastNode.size(), 8u) << "body, hood, windscreen, bumpers, fenders and doors";
        EXPECT_GE(dents->allControlPoints.size(), 150u);
        auto* hub = bot.Get<BotManager>();
        ASSERT_NE(hub, nullptr);
        EXPECT_TRUE(hub->_disableAfterDeath);
        EXPECT_NE(hub->_smokeParticle.Get(), nullptr);
        // Four or more doors count as 4 and anything less as 2, so with the hood the hub must hold
        // 5 joints or 3.
        const size_t doors = kind.car.doors >= 4 ? 4 : 2;
        ASSERT_EQ(hub->_jointControllers.size(), doors + 1) << "the doors and the hood";
        for (const auto& joint : hub->_jointControllers) {
            ASSERT_NE(joint.Get(), nullptr);
            EXPECT_FALSE(joint->Broken());
            EXPECT_NE(joint->Owner().Get<engine::HingeJoint>(), nullptr) << joint->Owner().name;
        }
        auto* glass = bot.Get<GlassView>();
        ASSERT_NE(glass, nullptr);
        EXPECT_NE(glass->_frontGlassMeshRenderer.Get(), nullptr);
        EXPECT_FALSE(glass->_glassMeshIndexMap.empty()) << "side and rear windows";
        auto* lights = bot.Get<BacklightsView>();
        ASSERT_NE(lights, nullptr);
        EXPECT_NE(lights->_meshRenderer.Get(), nullptr);
        EXPECT_NE(bot.Get<CarView>(), nullptr);
        auto* views = bot.Get<WheelsView>();
        ASSERT_NE(views, nullptr);
        EXPECT_EQ(views->Wheels().size(), 4u);
        // The next kind is built on the same spot, so this bot has to go first, and a frame runs
        // before the loop goes on.
        engine::Destroy(bot);
        Run(kFrame);
    }
}

TEST_F(BotCarTemplateTest, TheEightAreTellApartByTheirSizeWheelsAndColourAndTheTableListsThemInOrder) {
    // A set keeps equal triples once. Two kinds may share a length or a wheel size, but if all
    // three measures agree the set ends up with 7 entries and the test fails.
    std::set<std::tuple<float, float, float>> outlines;
    std::set<std::tuple<float, float, float>> paints;
    for (CarType type : content::kBotCarTypes) {
        const content::BotCarKind& kind = content::BotCarKindOf(type);
        outlines.insert({kind.car.length, kind.car.height, kind.car.wheelRadius});
        paints.insert({kind.car.paint.x, kind.car.paint.y, kind.car.paint.z});
    }
    EXPECT_EQ(outlines.size(), 8u);
    EXPECT_EQ(paints.size(), 8u);
    EXPECT_TRUE(content::BotCarKindOf(CarType::Police).car.siren) << "the police car wears its light bar";

    // The templates must be registered before the table's prefabs and the lookups by path below
    // can be expected to find them.
    content::RegisterBotCars();
    BotTypesHolderSO table = content::BotTypes();
    ASSERT_EQ(table.botTypesHolders().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const BotTypesHolder& row = table.botTypesHolders()[static_cast<size_t>(i)];
        // Car type values start at 1 and the rows at 0: row 0 holds type 1 and row 7 type 8.
        // Reordering either side breaks the match.
        EXPECT_EQ(static_cast<int>(row.carType), i + 1);
        ASSERT_NE(row.prefab, nullptr);
        // Pointers are compared, so the row must refer to the registered template itself, not to
        // another object built alike.
        EXPECT_EQ(row.prefab, engine::Resources::FindTemplate(content::BotTemplatePath(row.carType)));
    }
    // The second argument selects the race bot's template, which differs from the ordinary bot's
    // in the flag read below: the ordinary one has it set.
    Object& racer =
        engine::Instantiate(*engine::Resources::FindTemplate(content::BotTemplatePath(CarType::Truck, true)));
    EXPECT_FALSE(racer.Get<BotManager>()->_disableAfterDeath) << "a race bot's wreck stays on the road";
}

TEST_F(BotCarTemplateTest, AHitDentsTheBodyWhereItLandsAndCostsHealth) {
    Object& bot = Bot(CarType::Muscle);
    Object& wall = engine::NewObject("wall");
    // The wall is 1 m thick, so its near face is at z 8.5, and it spans x from -4 to 4 and y from
    // 0 to 2. It has no rigid body of its own, so the car has to take the hit.
    wall.SetPosition({0, 1, 9});
    wall.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({8, 2, 1}); });
    Run(1);
    auto& dents = *bot.Get<SoftDeformation>();
    auto& health = *bot.Get<HealthController>();
    // Exactly zero, not nearly: any dent made by settling would be counted as crash damage further
    // down.
    ASSERT_EQ(LargestDent(dents), 0) << "standing on the ground dents nothing";
    ASSERT_EQ(health.CurrentHealth(), health.MaxHealth());

    // Set directly, so the test does not depend on the engine or the tyres to gather speed. At 12
    // m/s the 8.5 m from the bot's origin to the wall take about 0.7 s, so the 1.5 s below cover
    // the crash and what follows it.
    bot.Get<engine::RigidBody>()->SetVelocity({0, 0, 12});
    Run(1.5);
    EXPECT_LT(health.CurrentHealth(), health.MaxHealth());
    EXPECT_GT(LargestDent(dents), 0.05f);
    // The nose took it: the nodes that moved are in front, the tail's are where they were.
    float noseDent = 0, tailDent = 0;
    for (size_t i = 0; i < dents.allControlPoints.size(); ++i) {
        const engine::Transform& node = *dents.allControlPoints[i];
        float moved = glm::distance(node.LocalPosition(), dents.StartPosition(i));
        // Taken in the bot's own frame, so that a car which bounced back or turned in the crash
        // still has its nose at positive z. Nodes between -1 and 1 count for neither end.
        float z = bot.InverseTransformPoint(node.Position()).z;
        if (z > 1) noseDent = std::max(noseDent, moved);
        if (z < -1) tailDent = std::max(tailDent, moved);
    }
    EXPECT_GT(noseDent, 0.05f);
    // Exactly zero: a dent has to stay local, and even a slight movement of a node at the tail
    // fails.
    EXPECT_EQ(tailDent, 0);
    float shifted = 0;
    // Moved nodes alone would not show on screen. This reads what the followers passed on to the
    // panels' meshes.
    for (const auto& follower : dents._fastNode) shifted = std::max(shifted, follower->LargestShift());
    EXPECT_GT(shifted, 0.03f) << "the drawn panels follow their nodes";
}

TEST_F(BotCarTemplateTest, ADoorComesOffOnlyToAHitPastItsLimit) {
    Object& bot = Bot(CarType::Police);
    Run(1);
    JointController* door = nullptr;
    for (const auto& joint : bot.Get<BotManager>()->_jointControllers)
        if (joint->Owner().name == "door_FL") door = joint.Get();
    ASSERT_NE(door, nullptr);
    Object& panel = door->Owner();
    // One node of the door's net serves as the point of impact, in world space. It is copied
    // before the first hit, so both hits land on the same point and the fall below is measured
    // from the undamaged height.
    const Vec3 side = panel.Get<fastNode>()->controlPoints.at(5)->Position();
    auto& dents = *bot.Get<SoftDeformation>();

    // The force has length 10, exactly the limit, and must leave the door on. The second hit at
    // 10.5 must take it off, so the two pin the limit between them.
    dents.SetDamage(DamageData{.DamagePoint = side, .DamageForce = {10, 0, 0}, .Normal = {1, 0, 0}});
    Run(0.5);
    EXPECT_FALSE(door->Broken()) << "10 m/s is the limit, not past it";
    EXPECT_EQ(panel.Parent(), bot.Find("Body"));

    dents.SetDamage(DamageData{.DamagePoint = side, .DamageForce = {10.5f, 0, 0}, .Normal = {1, 0, 0}});
    // Longer than the wait after the first hit, because the loose door also needs time to fall.
    Run(2);
    EXPECT_TRUE(door->Broken());
    // A panel on the car hangs under Body, and a broken one has no parent at all. If it kept the
    // parent it would still be carried along by the car.
    EXPECT_EQ(panel.Parent(), nullptr) << "the door lies apart from the car";
    EXPECT_LT(panel.Position().y, side.y - 0.2f) << "and has fallen";

    bot.Get<BotManager>()->Repair(false);
    Run(0.5);
    EXPECT_FALSE(door->Broken());
    EXPECT_EQ(panel.Parent(), bot.Find("Body")) << "the repair hangs it back on";
}

TEST_F(BotCarTemplateTest, GlassCracksBelowHalfHealthAndIsWholeAgainAboveIt) {
    Object& bot = Bot(CarType::Supercar);
    Run(0.5);
    auto& health = *bot.Get<HealthController>();
    struct Case {
        float share;
        float crack;
    };
    // The shares cross the half in both directions, so the glass must heal as well as crack.
    // Exactly 0.5 counts as whole. The value is compared with 0 and 1 exactly, so a crack that
    // fades in with the damage would fail.
    for (Case c : {Case{0.51f, 0}, Case{0.49f, 1}, Case{0.5f, 0}, Case{0.2f, 1}}) {
        health.SetHealth(health.MaxHealth() * c.share);
        Run(kFrame * 2);
        EXPECT_EQ(Windscreen(bot).GetFloat("_CrackVal", 0), c.crack) << c.share << " of full health";
    }
}

TEST_F(BotCarTemplateTest, ABadlyHurtCarSmokesGreyThickerAsItsHealthRunsOutAndARepairClearsIt) {
    Object& bot = Bot(CarType::Muscle);
    Run(0.5);
    auto& health = *bot.Get<HealthController>();
    Object* smoke = bot.Find("Body/hurt smoke");
    ASSERT_NE(smoke, nullptr);
    engine::ParticleEmitter& hurt = *smoke->Get<engine::ParticleEmitter>();
    struct Case {
        float share;
        bool smoking;
    };
    float thinner = 0;
    // The order matters: the rate at 0.45 is kept first and the one at 0.1 is measured against it.
    // Were 0.1 to come first, it would be compared with 0 and nearly any rate would pass. Full
    // health comes last, to show that the smoke stops again.
    for (Case c : {Case{0.6f, false}, Case{0.45f, true}, Case{0.1f, true}, Case{1, false}}) {
        health.SetHealth(health.MaxHealth() * c.share);
        Run(kFrame * 2);
        EXPECT_EQ(hurt.emitting, c.smoking) << c.share << " of full health";
        // Comparing floats with == holds here because both sides come from the same literal.
        if (c.share == 0.45f) thinner = hurt.rate;
        if (c.share == 0.1f) {
            EXPECT_GT(hurt.rate, thinner * 2) << "thicker as it runs out";
        }
    }
}

TEST_F(BotCarTemplateTest, BackLightsLightWhileTheBrakeIsOn) {
    // The shell object with the catalogue and its lamp pictures is made before the bot, so that
    // they are there when its lights first look for them.
    Object& shell = engine::NewObject(GameContext::kObjectName);
    shell.Add<GameContext>();
    content::GiveBacklightPictures(shell.Add<carsData>());
    const carsData& catalogue = *shell.Get<carsData>();
    Object& bot = Bot(CarType::HARRIS_DULLAHAN_65);
    Run(0.2);
    auto& lights = *bot.Get<BacklightsView>();
    auto& drive = *bot.Get<WheelColliderCarController>();
    // Looks the texture up anew on each call, because the lights may swap the texture or the whole
    // material between two cases.
    auto lamp = [&] {
        return lights._meshRenderer->materials.at(static_cast<size_t>(lights._materialIndex))->GetTexture("_MainTex");
    };
    struct Case {
        float brake;
        bool lit;
    };
    // A brake of 0.01 must not light the lamps and 0.3 must, so a trembling input does not make
    // them flicker. The last case lets go again, to show that they go out after a full brake.
    for (Case c : {Case{0, false}, Case{0.3f, true}, Case{0.01f, false}, Case{1, true}, Case{0, false}}) {
        drive.brakeInput = c.brake;
        Run(kFrame * 2);
        EXPECT_EQ(lights.Lit(), c.lit) << c.brake;
        EXPECT_EQ(lamp(), c.lit ? catalogue.bloomTexture : catalogue.clearTexture) << c.brake;
    }
}

TEST_F(BotCarTemplateTest, AloneABotIsLightOnTheStepAndMeetsWhateverComesAtItAtEveryStep) {
    enum class Other { CarHeadOn, CrateAtItsSide };
    struct Case {
        const char* what;
        Other other;
        float speed;  ///< m/s the other comes at
    };
    const Case cases[] = {
        {"a bot head-on at 250 km/h", Other::CarHeadOn, 70},
        {"a crate thrown at its side", Other::CrateAtItsSide, 20},
    };
    // With steps of 2 ms a frame holds about eight of them. At 70 m/s the other car covers 0.14 m
    // in one step but 0.56 m in four, which is why the wheels must be back at every step before
    // contact.
    engine::Time::SetPhysicsStep(0.002f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& bot = Bot(CarType::Muscle);
        // Added before anything comes near, since it has to note the wheels' rate at the moment of
        // the first contact. Read after the frame, the rate could already have changed in one of
        // its later steps.
        auto& seen = bot.Add<testing_support::FirstBodyHit>();
        Run(1);
        // Alone: its wheels work every fourth step, its tyres carry no trigger, its doors and hood no body or hinge.
        ASSERT_NE(bot.Get<CoarseWheelRate>(), nullptr);
        EXPECT_TRUE(bot.Get<CoarseWheelRate>()->IsCoarse());
        for (engine::WheelCollider* wheel : bot.GetAllInChildren<engine::WheelCollider>()) {
            EXPECT_EQ(wheel->WorkEvery(), 4);
            EXPECT_EQ(wheel->Presence(), nullptr);
        }
        for (const auto& joint : bot.Get<BotManager>()->_jointControllers) {
            ASSERT_NE(joint->Owner().Get<LatchedPanel>(), nullptr) << joint->Owner().name;
            EXPECT_TRUE(joint->Owner().Get<LatchedPanel>()->Latched()) << joint->Owner().name;
            // While latched, the panel's own body is switched off but still present, so it can be
            // switched on when the panel is needed as a separate body.
            EXPECT_FALSE(joint->Owner().Get<engine::RigidBody>()->Enabled()) << joint->Owner().name;
        }

        Object* other = nullptr;
        if (c.other == Other::CarHeadOn) {
            other = &engine::NewObject("oncoming");
            // Turned half round, so it faces the bot and drives towards negative z, the direction
            // of the velocity set below.
            other->SetPose({0, 0.05f, 80}, engine::AngleAxis(180, engine::kUp));
            content::BuildBotCar(CarType::Truck, *other);
        } else {
            other = &engine::NewObject("crate");
            other->SetPosition({12, 0.9f, 0});
            other->Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize(Vec3(0.6f)); });
            other->Add<engine::RigidBody>([](engine::RigidBody& body) {
                body.SetMass(200);
                // Without gravity the crate flies level at 0.9 m instead of dropping to the road
                // before it has crossed the 12 m to the bot's side.
                body.SetUseGravity(false);
            });
        }
        Run(kFrame);
        other->Get<engine::RigidBody>()->SetVelocity(c.other == Other::CarHeadOn ? Vec3(0, 0, -c.speed)
                                                                                 : Vec3(-c.speed, 0, 0));
        // Stops at the first hit and gives up after 180 frames, which is 3 s. The car needs about
        // 1.1 s for its 80 m and the crate 0.6 s for its 12 m, so a miss ends in a failed check,
        // not an endless loop.
        for (int frame = 0; frame < 180 && !seen.hit; ++frame) Run(kFrame);
        EXPECT_TRUE(seen.hit);
        EXPECT_TRUE(seen.everyStepAtHit) << "the wheels were still working every fourth step at the first contact";
        // Both go before the next case, which builds its bot on the same spot and needs an empty
        // road to find it alone.
        engine::Destroy(bot);
        engine::Destroy(*other);
        Run(kFrame);
    }
}
