/*
 * Checks that InputMemo recognises the node positions and settings it was last given, and nothing
 * else. Remember stores one set of inputs, Matches compares without storing, and Forget returns
 * the memo to its empty state. The comparison has to go by bits: ordinary float equality would
 * take 0 and -0 for the same and would never match a NaN with itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/softbody/net/input_memo.h"

using engine::Vec3;

TEST(InputMemo, MatchesOnlyTheRememberedInputsToTheBit) {
    const std::vector<Vec3> nodes = {{0.1f, 0.2f, 0.3f}, {0, 1, 0}, {-2, 0.5f, 4}};
    const std::vector<float> settings = {5, 0.1f, 0.01f};
    InputMemo memo;
    EXPECT_FALSE(memo.Matches(nodes, settings)) << "nothing is remembered at first";
    memo.Remember(nodes, settings);
    EXPECT_TRUE(memo.Matches(nodes, settings));

    struct Case {
        std::string change;
        std::vector<Vec3> nodes;
        std::vector<float> settings;
    };
    // Copies the remembered nodes and changes one coordinate, so each case differs from them in a
    // single value.
    auto nudged = [&](size_t node, int axis, float to) {
        std::vector<Vec3> moved = nodes;
        moved[node][axis] = to;
        return moved;
    };
    // The coordinate is 4, and the next float towards 5 is about 4.0000005, the smallest change
    // that can be made upwards.
    const float next = std::nextafter(nodes[2].z, 5.0f);
    const std::vector<Case> cases = {
        {"a node one step of float further", nudged(2, 2, next), settings},
        {"a zero turned negative", nudged(1, 0, -0.0f), settings},
        {"a node fewer", {nodes[0], nodes[1]}, settings},
        {"a node more", {nodes[0], nodes[1], nodes[2], nodes[2]}, settings},
        {"another stiffness", nodes, {5, 0.1f, 0.02f}},
        {"a setting fewer", nodes, {5, 0.1f}},
    };
    for (const Case& c : cases) EXPECT_FALSE(memo.Matches(c.nodes, c.settings)) << c.change;
    EXPECT_TRUE(memo.Matches(nodes, settings)) << "asking remembers nothing new";

    memo.Forget();
    EXPECT_FALSE(memo.Matches(nodes, settings)) << "a forgotten result is worked out anew";
}

TEST(InputMemo, ANotANumberMatchesItselfSoASkippedResultIsTheSameOne) {
    const std::vector<Vec3> nodes = {{std::numeric_limits<float>::quiet_NaN(), 0, 0}};
    const std::vector<float> settings = {1};
    InputMemo memo;
    // With == this memo would never match, since NaN is unequal to itself, and a net holding one
    // NaN would be worked out again on each request.
    memo.Remember(nodes, settings);
    EXPECT_TRUE(memo.Matches(nodes, settings));
    EXPECT_FALSE(memo.Matches(std::vector<Vec3>{{0, 0, 0}}, settings));
}
