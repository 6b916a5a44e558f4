// The shudder an impact sends through the car's nodes: it runs out from the contact point, a node right at the
// point stays still rather than dividing by its zero distance, and a repair stops it and leaves every node at rest.

#include <gtest/gtest.h>

#include <cmath>

#include "game/softbody/collision/collision_manager.h"
#include "support/car_scene.h"

namespace {

class RattleTest : public testing_support::CarSceneTest {
protected:
    /// The largest offset any node's wrapper has now, and whether every one is a finite number.
    std::pair<float, bool> LargestOffset() const {
        float largest = 0;
        bool finite = true;
        for (const auto& wrapper : CollisionManager::instance->NodeWrappers()) {
            if (!wrapper) continue;
            engine::Vec3 at = wrapper->LocalPosition();
            finite = finite && std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
            largest = std::max(largest, glm::length(at));
        }
        return {largest, finite};
    }
};

}  // namespace

TEST_F(RattleTest, AnImpactShakesTheNodesButNotTheOneAtTheContactAndARepairStopsIt) {
    Run(0.5);
    CollisionManager& manager = *CollisionManager::instance.Get();
    ASSERT_FALSE(manager.ControlPoints().empty());
    ASSERT_EQ(manager.NodeWrappers().size(), manager.ControlPoints().size());
    engine::Transform& struck = *manager.ControlPoints().front().Get();
    manager.RecordContact(struck.Position(), {0, 0, -1});
    manager.ApplyRattle();
    float largest = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Run(1.0 / 60);
        auto [now, finite] = LargestOffset();
        ASSERT_TRUE(finite) << "frame " << frame;
        EXPECT_EQ(glm::length(manager.NodeWrappers().front()->LocalPosition()), 0) << "the struck node";
        largest = std::max(largest, now);
    }
    EXPECT_GT(largest, 0.001f) << "the other nodes shudder";

    manager.repairAll();
    EXPECT_EQ(LargestOffset().first, 0) << "at once";
    Run(0.5);
    EXPECT_EQ(LargestOffset().first, 0) << "and nothing left running puts an offset back";
}
