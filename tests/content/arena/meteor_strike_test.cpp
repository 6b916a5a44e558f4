// The arena's falling rock at its full 55 m/s, at the fine physics step and at the coarse one of performance mode
// (where it travels its own width in one step): it stops on the floor's slab and on a bot car's roof rather than
// coming out underneath.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "content/arena/arena_hazards.h"
#include "content/bots/bot_car.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/arena/meteors/meteors_pool.h"
#include "game/softbody/clocks.h"
#include "support/engine_test.h"

using engine::Object;
using engine::Vec3;

namespace {

constexpr float kFallSpeed = 55;  ///< m/s: the fastest a shower throws
constexpr float kSlab = 1.2f;     ///< m: the arena floor's thickness
constexpr double kFrame = 1.0 / 60;

class MeteorStrikeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterArenaHazards();
        Object& floor = engine::NewObject("floor");
        floor.SetPosition({0, -kSlab / 2, 0});
        floor.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({80, kSlab, 80}); });
    }
    void TearDown() override {
        engine::Time::SetPhysicsStep(softbody::kFineStep);
        EngineTest::TearDown();
    }

    /// The world bounds of every shape under `root`.
    static void Bounds(Object& root, Vec3& low, Vec3& high) {
        low = Vec3(std::numeric_limits<float>::max());
        high = -low;
        std::vector<engine::Collider*> shapes;
        root.GetAllInChildren<engine::Collider>(shapes);
        for (const engine::Collider* shape : shapes) {
            if (shape->IsTrigger()) continue;
            Vec3 a, b;
            shape->WorldBounds(a, b);
            low = glm::min(low, a);
            high = glm::max(high, b);
        }
    }

    /// Throws a rock of the arena's template straight down at `kFallSpeed` from `height` m above (x, z) and follows it
    /// for a second: the lowest its centre came while over the box from `low` to `high` (x and z only).
    static float LowestOver(float x, float z, float height, Vec3 low, Vec3 high) {
        const engine::Template* rockTemplate = engine::Resources::FindTemplate(content::kArenaMeteorPath);
        EXPECT_NE(rockTemplate, nullptr);
        if (!rockTemplate) return 0;
        Object& rock = engine::Instantiate(*rockTemplate);
        engine::RigidBody& body = *rock.Get<arena::Meteor>()->Rigidbody;
        body.Place().SetPosition({x, height, z});
        body.SetVelocity({0, -kFallSpeed, 0});
        // A frame for each physics step, so that no step's place goes unseen.
        const double step = engine::Time::PhysicsStep();
        float lowest = height;
        for (int frame = 0; frame < static_cast<int>(1 / step); ++frame) {
            engine::Loop::Frame(step);
            const Vec3 at = body.Place().Position();
            if (at.x > low.x && at.x < high.x && at.z > low.z && at.z < high.z) lowest = std::min(lowest, at.y);
        }
        return lowest;
    }
};

}  // namespace

TEST_F(MeteorStrikeTest, AFullSpeedRockStopsOnTheFloorAndOnABotsRoofAtTheFineAndTheCoarseStep) {
    for (float step : {softbody::kFineStep, softbody::kCoarseStep}) {
        SCOPED_TRACE(testing::Message() << "step " << step << " s");
        engine::Time::SetPhysicsStep(step);
        // The open floor: the rock's centre never sinks below the slab's top.
        const float onFloor = LowestOver(-20, -20, 8, {-40, 0, -40}, {40, 0, 40});
        EXPECT_GT(onFloor, 0) << "the rock passed into the floor";

        for (CarType type : {CarType::Microcar, CarType::Truck}) {
            SCOPED_TRACE(testing::Message() << "bot " << static_cast<int>(type));
            Object& bot = engine::NewObject("bot");
            bot.SetPosition({15, 0.05f, 15});
            content::BuildBotCar(type, bot);
            Frames(static_cast<int>(1 / kFrame), kFrame);  // settled on its wheels
            Vec3 low, high;
            Bounds(bot, low, high);
            const Vec3 centre = (low + high) * 0.5f;
            // Over the car the rock's centre stays in its upper half: the car gives on its springs and the rock
            // may press into the roof, but one that went through would roll out under the car, its centre a radius
            // over the floor.
            const float onRoof = LowestOver(centre.x, centre.z, high.y + 8, low, high);
            EXPECT_GT(onRoof, centre.y) << "the rock passed into the car, which stands " << low.y << ".." << high.y
                                        << " m";
            engine::Destroy(bot);
            engine::Loop::Frame(kFrame);
        }
    }
}
