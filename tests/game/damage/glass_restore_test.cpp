// The car's glass in the whole repair: a respawn's repair puts it back, the repair of the rest of the car alone
// leaves it as it is.

#include <gtest/gtest.h>

#include "game/damage/owner/deformation_test.h"
#include "game/damage/owner/glass_restore.h"
#include "support/car_scene.h"

namespace {
class GlassRestoreTest : public testing_support::CarSceneTest {};
}  // namespace

TEST_F(GlassRestoreTest, ARespawnsRepairPutsTheShatteredGlassBackAndTheWholeRepairAloneLeavesIt) {
    Run(0.5);
    CollisionManager& manager = *CollisionManager::instance;
    deformationTest& owner = *deformationTest::instance;
    std::vector<GlassRestore*> glass = manager.Repairs().Of<GlassRestore>(RepairStep::glass);
    ASSERT_EQ(glass.size(), 1u);
    EXPECT_EQ(glass.front()->owner.Get(), &owner);
    owner.CrashAllGlass();
    ASSERT_TRUE(owner.glassDestructed && owner.glassFrontDestructed);
    manager.repairAll();
    EXPECT_TRUE(owner.glassDestructed && owner.glassFrontDestructed) << "the glass is a respawn's step";
    manager.RepairRespawned();
    EXPECT_FALSE(owner.glassDestructed || owner.glassFrontDestructed);
}
