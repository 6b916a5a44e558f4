// The shudder an impact sends through the car's nodes: it runs out from the contact point, a node right at the
// point stays still rather than dividing by its zero distance, one nearer than its own radius shakes no more than a
// node just touching the point, and a repair stops it and leaves every node at rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/rattle_shake.h"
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

TEST_F(RattleTest, ANodeTheCarHasDrivenOntoTheContactShakesNoMoreThanOneJustTouchingIt) {
    Run(0.5);
    CollisionManager& manager = *CollisionManager::instance;
    engine::Transform& struck = *manager.ControlPoints().front().Get();
    // The shake of a standing car (half strength): 0.05 m over 0.8 per metre of distance, at a node's 0.2 m at most.
    const float touching = 0.05f * 0.5f / (0.2f * 0.8f);
    for (float distance : {0.01f, 0.1f}) {
        manager.repairAll();
        manager.RecordContact(struck.Position() + engine::Vec3(0, 0, distance), {0, 0, -1});
        manager.ApplyRattle();
        float largest = 0;
        for (int frame = 0; frame < 8; ++frame) {
            Run(1.0 / 60);
            largest = std::max(largest, glm::length(manager.NodeWrappers().front()->LocalPosition()));
        }
        EXPECT_LE(largest, touching * 1.001f) << distance << " m from the contact";
        EXPECT_GE(largest, touching * 0.999f) << distance << " m from the contact: it still shakes fully";
    }
}

TEST(RattleShake, WaitsForTheWaveThenStepsOutAndBackOnceATickAndKeepsItsLastStep) {
    // 0.5 m from the blow at 25 m/s the wave takes 0.02 s: two ticks of a sixtieth. 25 peaks a second are 5/12 of the
    // peak a tick: out in three steps, back in three.
    const RattleShake shake = RattleShake::Of(0.5f, 25, 25);
    EXPECT_EQ(shake.waitTicks, 2);
    struct Case {
        int tick;
        std::optional<float> share;
    };
    const Case cases[] = {{0, std::nullopt}, {1, std::nullopt}, {2, 0.0f},      {3, 5 / 12.0f},    {4, 10 / 12.0f},
                          {5, 1.0f},         {6, 7 / 12.0f},    {7, 2 / 12.0f}, {8, std::nullopt}, {40, std::nullopt}};
    for (const Case& c : cases) {
        std::optional<float> share = shake.ShareAt(c.tick);
        ASSERT_EQ(share.has_value(), c.share.has_value()) << "tick " << c.tick;
        if (share) {
            EXPECT_NEAR(*share, *c.share, 1e-5f) << "tick " << c.tick;
        }
    }
    EXPECT_EQ(shake.EndTick(), 8);
}

TEST_F(RattleTest, TheShakeIsTheSameAtEveryFrameRate) {
    Run(0.5);
    CollisionManager& manager = *CollisionManager::instance;
    engine::Transform& struck = *manager.ControlPoints().front().Get();
    // A tenth of a second is a whole number of frames at each rate: the shake is seen at the same moments of it.
    std::vector<std::vector<float>> seen;
    for (int fps : {30, 50, 60, 120}) {
        manager.repairAll();
        manager.RecordContact(struck.Position(), {0, 0, -1});
        manager.ApplyRattle();
        std::vector<float>& offsets = seen.emplace_back();
        for (int tenth = 0; tenth < 4; ++tenth) {
            Run(0.1, fps);
            offsets.push_back(LargestOffset().first);
        }
    }
    EXPECT_GT(seen.front().front(), 0.001f) << "the nodes shake";
    for (size_t rate = 1; rate < seen.size(); ++rate)
        for (size_t at = 0; at < seen[rate].size(); ++at)
            EXPECT_NEAR(seen[rate][at], seen[0][at], 1e-6f) << "rate " << rate << ", after " << at + 1 << " tenths";
}
