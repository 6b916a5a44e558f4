/*
 * Checks the collision rules between numbered physics layers in two forms, the answers the physics
 * engine gives and the matrix of bit rows behind them, and then the bit mask of the car's own
 * layers.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/loop.h"
#include "game/layers/game_layers.h"
#include "support/engine_test.h"

namespace {

class GameLayersTest : public testing_support::EngineTest {};

TEST_F(GameLayersTest, TheRulesKeepTheCarsVolumesApartAndHoldAfterAReset) {
    gameLayers::UseCollisionRules();
    // This contradicts the rules on purpose: the table's first case expects 10 and 14 apart, so it
    // passes only if the reset puts the rules back.
    engine::Physics::SetLayersCollide(10, 14, true);
    engine::Loop::Reset();
    struct Case {
        int a, b;
        bool collide;
    };
    const Case cases[] = {
        {10, 14, false}, {10, 24, false}, {10, 26, false}, {10, 8, false},  {10, 0, true},   {24, 0, false},
        {24, 24, false}, {8, 14, false},  {8, 26, false},  {14, 26, false}, {8, 0, true},    {14, 0, true},
        {26, 0, true},   {8, 8, false},   {14, 14, true},  {26, 26, true},  {2, 0, true},    {30, 0, true},
        {16, 0, true},   {16, 26, true},  {16, 10, false}, {16, 8, false},  {16, 14, false}, {16, 2, false},
        {16, 16, false}, {27, 0, false},  {27, 3, false},  {27, 26, false}, {27, 27, false},
    };
    const engine::Physics::LayerMatrix rules = gameLayers::CollisionRules();
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Physics::LayersCollide(c.a, c.b), c.collide) << c.a << " " << c.b;
        EXPECT_EQ(engine::Physics::LayersCollide(c.b, c.a), c.collide) << c.b << " " << c.a;
        // Row a holds one bit per layer b: the row of 16 shifted right by 26 ends in 1, shifted by
        // 10 in 0.
        EXPECT_EQ((rules[c.a] >> c.b) & 1u, c.collide ? 1u : 0u) << c.a << " " << c.b;
    }
}

TEST_F(GameLayersTest, TheCarsOwnLayersAreTheOnesItsWheelsAndCamerasLookPast) {
    for (int layer = 0; layer < engine::Physics::kLayerCount; ++layer) {
        const bool own = layer == 8 || layer == 10 || layer == 14 || layer == 24 || layer == 26;
        EXPECT_EQ((gameLayers::kCarLayers >> layer) & 1u, own ? 1u : 0u) << layer;
    }
}

}  // namespace
