// What one game leaves in the process when the loop is reset for the next: nothing that changes the next game.

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/scene/loop.h"
#include "engine/scene/scene.h"
#include "game/layers/game_layers.h"
#include "game/services/app_services.h"
#include "support/engine_test.h"

namespace {

// The other half of the layer pair whose collision rule the last test flips.
constexpr int kGroundLayer = 0;

class SecondGameTest : public testing_support::DataFolderTest {};

}  // namespace

// Registrations outlive Loop::Reset: the second start finds its scene and hook without registering
// either again.
TEST_F(SecondGameTest, TheLoadTimeHooksRunAgainAtEachStartUntilTheRegistryIsCleared) {
    int runs = 0;
    engine::Scenes::Register("start", [](engine::Scene&) {});
    // The hook refers to the local `runs`; clearing the registry below drops it before that
    // variable goes away.
    engine::Hooks::BeforeFirstScene([&] { ++runs; });
    ASSERT_TRUE(engine::Scenes::Start("start"));
    engine::Loop::Reset();
    ASSERT_TRUE(engine::Scenes::Start("start"));
    EXPECT_EQ(runs, 2);

    // The scene has to be registered anew after the clearing, but the hook is not, so the count
    // stays at 2.
    engine::Loop::Reset();
    engine::Scenes::ClearRegistry();
    engine::Scenes::Register("start", [](engine::Scene&) {});
    ASSERT_TRUE(engine::Scenes::Start("start"));
    EXPECT_EQ(runs, 2) << "a cleared registry forgets its hooks with its scenes";
}

TEST_F(SecondGameTest, TheServicesStopWithTheGameAndStartAfreshWithTheNext) {
    AppServices::Start();
    ASSERT_NE(AppServices::Backend(), nullptr);
    engine::Loop::Reset();
    EXPECT_EQ(AppServices::Backend(), nullptr);
    AppServices::Start();
    EXPECT_NE(AppServices::Backend(), nullptr) << "a start after the reset is a start again";
    // The second start has no reset after it in this test, so it is stopped by hand.
    AppServices::Stop();
}

TEST_F(SecondGameTest, LayerRulesAMapChangedAreAsShippedInTheNextGame) {
    // Flipping whatever value is found makes the check independent of the shipped rule: if true,
    // it becomes false and must read true after the reset.
    const bool shipped = engine::Physics::LayersCollide(gameLayers::kHull, kGroundLayer);
    engine::Physics::SetLayersCollide(gameLayers::kHull, kGroundLayer, !shipped);
    engine::Loop::Reset();
    EXPECT_EQ(engine::Physics::LayersCollide(gameLayers::kHull, kGroundLayer), shipped);
}
