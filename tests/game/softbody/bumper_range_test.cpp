// Which nodes count as a bumper's when the collision tick marks a hit: exactly the bumper's own, so a hit on the
// first node of the part registered after it leaves an untouched bumper unmarked.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/net/simulate_cloth.h"
#include "support/car_scene.h"

namespace {
class BumperRangeTest : public testing_support::CarSceneTest {};
}  // namespace

TEST_F(BumperRangeTest, ABumpersRangeHoldsItsOwnNodesAndNoOther) {
    Run(0.2);
    const CollisionManager& manager = *CollisionManager::instance.Get();
    ASSERT_TRUE(manager.FrontBumperNodes().registered && manager.BackBumperNodes().registered);
    const struct {
        const char* part;
        CollisionManager::NodeRange range;
    } bumpers[] = {{"frontBumper", manager.FrontBumperNodes()}, {"backBumper", manager.BackBumperNodes()}};
    for (const auto& bumper : bumpers) {
        const SimulateCloth& cloth = *Part(bumper.part).Get<SimulateCloth>();
        auto own = [&](const engine::Transform* node) {
            return std::any_of(cloth.controlPoints.begin(), cloth.controlPoints.end(),
                               [&](const auto& point) { return point.Get() == node; });
        };
        int owned = 0;
        for (int i = 0; i < static_cast<int>(manager.ControlPoints().size()); ++i) {
            bool inRange = i >= bumper.range.start && i < bumper.range.start + bumper.range.count;
            bool belongs = own(manager.ControlPoints()[static_cast<size_t>(i)].Get());
            EXPECT_EQ(inRange, belongs) << bumper.part << ", node " << i;
            owned += belongs ? 1 : 0;
        }
        EXPECT_EQ(owned, cloth.NodeCount()) << bumper.part;
    }
}
