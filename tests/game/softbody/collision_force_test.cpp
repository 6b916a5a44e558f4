#include <gtest/gtest.h>

#include <optional>

#include "content/cars/car_template.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/scenario_manager.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/net/simulate_cloth.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

/// Car 24 parked on a flat ground, in a scene that may carry a set-piece manager.
class CollisionForceTest : public testing_support::EngineTest {
protected:
    void Start(std::optional<bool> setPiecesFollowSpeed) {
        Scenes::Register("force scene", [setPiecesFollowSpeed](Scene&) {
            Object& ground = NewObject("ground");
            ground.SetPosition({0, -0.5f, 0});
            ground.Add<BoxCollider>([](BoxCollider& box) { box.SetSize({200, 1, 200}); });
            if (setPiecesFollowSpeed)
                NewObject("set-pieces").Add<scenarioManager>([&](scenarioManager& setPieces) {
                    setPieces.useDynamicCollision = *setPiecesFollowSpeed;
                });
            NewObject("level driver").Add<gameplayManager>();
            NewObject("collision manager").Add<CollisionManager>();
        });
        content::RegisterCarTemplates();
        config::curcar = 24;
        Scenes::Start("force scene");
        ASSERT_NE(gameplayManager::instance->loadedcar.Get(), nullptr);
        Time::SetScale(1);
        for (int i = 0; i < 30; ++i) Loop::Frame(1.0 / 60);
    }
};

}  // namespace

// A slow car against still geometry pushes twice as hard (divisor 0.5) where the divisor follows the speed; a scene
// of set-pieces that does not ask for that keeps the divisor it has, 1.
TEST_F(CollisionForceTest, TheForceFollowsTheSpeedOnlyWhereNoSetPieceHoldsIt) {
    const struct {
        const char* scene;
        std::optional<bool> setPiecesFollowSpeed;
        bool follows;
        float divisor;
    } cases[] = {
        {"a free-driving map", std::nullopt, true, 0.5f},
        {"set-pieces that hold the force", false, false, 1},
        {"set-pieces that ask for the speed-driven force", true, true, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        Start(c.setPiecesFollowSpeed);
        CollisionManager& manager = *CollisionManager::instance;
        EXPECT_EQ(manager.ForceFollowsSpeed(), c.follows);
        EXPECT_FLOAT_EQ(manager.CollisionForce(), c.divisor);
        SetUp();  // the next case starts a fresh engine
    }
}

TEST_F(CollisionForceTest, ASceneThatCapsTheForceHasItCappedWhenTheSpeedRetunesTheTick) {
    for (bool capped : {false, true}) {
        SCOPED_TRACE(capped ? "capped" : "not capped");
        Start(false);  // set-pieces that hold the force, so that the speed does not set it at every step
        CollisionManager& manager = *CollisionManager::instance;
        manager.settings.scenarioDynamicCollision = capped;
        manager.settings.maxCollisionForce = 2;
        manager.UseCollisionForce(3);
        gameplayManager::instance->CarBody()->SetVelocity({0, 0, 12});
        for (int i = 0; i < 3; ++i) Loop::Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(manager.CollisionForce(), capped ? 2 : 3);
        SetUp();
    }
}

TEST_F(CollisionForceTest, TheDeveloperStiffnessReachesEveryPartsSolver) {
    Start(std::nullopt);
    CollisionManager& manager = *CollisionManager::instance;
    manager.settings.bodyF1 = 0.003f;
    manager.settings.partsF1 = 0.07f;
    manager.updateClothVariables();
    for (const auto& held : manager.Parts()) held->separateUpdate = true;  // they solve without a contact
    for (int i = 0; i < 3; ++i) Loop::Frame(1.0 / 60);
    int parts = 0;
    for (const auto& held : manager.Parts()) {
        SimulateCloth& part = *held;
        bool stiff = part.kind == PartKind::body || part.kind == PartKind::glass;
        EXPECT_TRUE(part.testOne) << part.Owner().name << " has solved";
        EXPECT_FLOAT_EQ(part.f1, stiff ? 0.003f : 0.07f) << part.Owner().name;
        ++parts;
    }
    EXPECT_EQ(parts, 11) << "a four-door car";
}
