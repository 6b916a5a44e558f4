#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/cars/car_template.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/springs/spring_node_reach.h"
#include "game/softbody/springs/spring_softness.h"
#include "packages/drive/car_controller.h"
#include "support/car_crush.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

constexpr float kCruiseKmh = 56;
constexpr const char* kNets[] = {"frontBumper", "backBumper", "fender_FL", "fender_FR"};

enum class Obstacle { Wall, Pole, Prop };

class SpringNodeReachTest : public testing_support::CarSceneTest {
protected:
    /// Sets the car rolling straight ahead at `kmh`.
    void Launch(float kmh) {
        car->Get<RigidBody>()->SetVelocity(car->Forward() * (kmh / 3.6f));
        car->Get<drive::CarController>()->MatchWheelsToBody();
    }

    /// Something `gap` metres ahead of the car's nose: a full-width wall, a pole before the left headlamp or a
    /// loose crate in the car's way.
    void Place(Obstacle kind, float gap) {
        float nose = content::CarDescription{}.Nose();
        Object& thing = NewObject("obstacle");
        switch (kind) {
            case Obstacle::Wall:
                thing.SetPosition({0, 1.5f, nose + gap + 2});
                thing.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({20, 3, 4}); });
                break;
            case Obstacle::Pole:
                thing.SetPosition({-0.6f, 1.5f, nose + gap + 0.15f});
                thing.Add<CapsuleCollider>([](CapsuleCollider& pole) {
                    pole.SetRadius(0.15f);
                    pole.SetHeight(3);
                });
                break;
            case Obstacle::Prop:
                thing.SetPosition({0.3f, 0.4f, nose + gap + 0.4f});
                thing.Add<RigidBody>([](RigidBody& body) { body.SetMass(60); });
                thing.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({0.8f, 0.8f, 0.8f}); });
                break;
        }
    }

    /// The spring-net spheres of the car (or of the nets named) that the physics world holds near their nodes now.
    int SpheresInTheWorld(const std::vector<const char*>& nets = {std::begin(kNets), std::end(kNets)}) {
        int found = 0;
        for (const char* name : nets) {
            SimulateCloth& net = *Part(name).Get<SimulateCloth>();
            for (const Ref<Transform>& node : net.controlPoints)
                for (Collider* collider : Physics::OverlapSphere(
                         node->Position(), 0.01f, LayerMask{1} << gameLayers::kSpringNodes, QueryTriggers::Collide))
                    found += &collider->Owner() == node.Get();
        }
        return found;
    }

    /// Every node of every soft part, and the car's pose: the whole state of a crash.
    std::vector<Vec3> CrashState() {
        std::vector<Vec3> state{car->Position(), car->Get<RigidBody>()->Velocity()};
        for (SimulateCloth* part : car->GetAllInChildren<SimulateCloth>(true))
            for (const Ref<Transform>& node : part->controlPoints) state.push_back(node->Position());
        return state;
    }

    /// Which spring nets hang loose.
    std::vector<bool> LooseNets() {
        std::vector<bool> loose;
        for (const char* name : kNets) loose.push_back(Part(name).Get<springSoftness>()->nowSoftness);
        return loose;
    }

    float Nose() { return car->Position().z + content::CarDescription{}.Nose(); }
};

struct Meeting {
    Obstacle kind;
    const char* name;
    float kmh;
};
constexpr Meeting kMeetings[] = {
    {Obstacle::Wall, "wall", 56}, {Obstacle::Pole, "pole", 40}, {Obstacle::Prop, "crate", 40}};

}  // namespace

TEST_F(SpringNodeReachTest, ACarCruisingAloneHasNoSpringNodeSphereInTheWorld) {
    Run(1.0);
    Launch(kCruiseKmh);
    Run(1.0);
    EXPECT_EQ(SpheresInTheWorld(), 0) << "nothing but the ground is near";
}

TEST_F(SpringNodeReachTest, TheSpheresOfWhatTheCarCouldMeetAreInTheWorldBeforeItMeetsIt) {
    // Still geometry brings every net in a metre out; a body only the nets it could touch, half a metre and what the
    // two close in over two looks before.
    struct Case {
        Meeting meeting;
        float gap;  ///< m between the nose and what it meets when the spheres are counted
        std::vector<const char*> in, out;
    };
    const Case cases[] = {
        {kMeetings[0], 1, {std::begin(kNets), std::end(kNets)}, {}},
        {kMeetings[1], 1, {std::begin(kNets), std::end(kNets)}, {}},
        {kMeetings[2], 0.3f, {"frontBumper", "fender_FL", "fender_FR"}, {"backBumper"}},
    };
    for (const Case& c : cases) {
        const Meeting& m = c.meeting;
        SetUp();
        Run(1.0);
        float ahead = Nose() + 4;
        Place(m.kind, 4);
        Launch(m.kmh);
        for (int frame = 0; frame < 120 && ahead - Nose() > c.gap; ++frame) Run(1.0 / 60);
        ASSERT_GT(ahead - Nose(), 0.05f) << m.name << ": frames short enough to stop before it";
        int all = 0;
        for (const char* name : c.in) all += Part(name).Get<SimulateCloth>()->NodeCount();
        EXPECT_EQ(SpheresInTheWorld(c.in), all) << m.name << " " << ahead - Nose() << " m ahead";
        if (!c.out.empty()) {
            EXPECT_EQ(SpheresInTheWorld(c.out), 0) << m.name << ": out of its reach";
        }
    }
}

TEST_F(SpringNodeReachTest, AStandingCarsHullStopsABodyThatComesSlowlyWithoutItsSpheresAndOneTooFastMeetsThemToo) {
    // A crate floating at bumper height straight at the nose: the hull of a car slower than its filter speed keeps
    // every contact, and stops it before the bumper's spheres, a centimetre or two under the hull, would, unless it
    // comes so fast that it sinks through the hull's skin within a step.
    struct Case {
        float speed;  ///< m/s
        bool spheres;
    };
    for (Case c : {Case{2, false}, Case{40, true}}) {
        SetUp();
        Run(1.0);
        Place(Obstacle::Prop, 1);
        Object& crate = *FindByName("obstacle");
        crate.Get<RigidBody>()->SetUseGravity(false);
        crate.SetPosition(crate.Position() + Vec3(0, 0.1f, 0));
        crate.Get<RigidBody>()->SetVelocity({0, 0, -c.speed});
        float nose = Nose();
        int most = 0, frames = 0;
        auto gap = [&] { return crate.Position().z - 0.4f - nose; };
        for (; frames < 1000 && gap() > 0.05f; ++frames) {
            Run(1.0 / 500, 500);
            most = std::max(most, SpheresInTheWorld({"frontBumper"}));
        }
        ASSERT_LT(frames, 1000) << c.speed << " m/s: it reached the car";
        EXPECT_EQ(most > 0, c.spheres) << c.speed << " m/s";
        if (c.spheres) continue;
        Run(0.5);
        EXPECT_GT(gap(), -0.05f) << "the hull stopped it at the skin";
    }
}

TEST_F(SpringNodeReachTest, WhatTheCarMeetsItMeetsAsWithItsSpheresInTheWorldThroughout) {
    for (const Meeting& m : kMeetings) {
        std::vector<std::vector<Vec3>> states;
        std::vector<std::vector<bool>> loose;
        std::vector<float> crush;
        for (bool throughout : {true, false}) {
            SetUp();
            if (throughout) car->Get<SpringNodeReach>()->SetEnabled(false);
            Run(1.0);
            Place(m.kind, 5);
            Launch(m.kmh);
            Run(1.0);
            states.push_back(CrashState());
            loose.push_back(LooseNets());
            crush.push_back(testing_support::Crush(*car));
        }
        std::printf("%s at %.0f km/h: crush %.3f m, with the spheres brought in %.3f m\n", m.name, m.kmh, crush[0],
                    crush[1]);
        EXPECT_GT(crush[0], 0.05f) << m.name << ": the car met it";
        EXPECT_NEAR(crush[1], crush[0], 0.01f) << m.name;
        EXPECT_EQ(loose[1], loose[0]) << m.name;
        // Their last bits differ: which pieces stand in the broadphase, and since when, sets the order in which it
        // pairs them, and that order moves what is loose (a swinging bumper, a tumbling crate) by its last bits.
        float apart = 0;
        for (size_t i = 0; i < states[0].size() && i < states[1].size(); ++i)
            apart = std::max(apart, glm::distance(states[0][i], states[1][i]));
        EXPECT_LT(apart, 0.05f) << m.name;
    }
}
