/*
 * Checks metal::Push, which takes metal nodes, car nodes and a box for the car's body and writes
 * where each node ends up. Each test feeds it literal positions and compares results with
 * hand-worked ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/world/metal/metal_push.h"

using engine::Vec3;

namespace {

const metal::Box kBody{.centre = {0, 0, 0}, .rotation = {1, 0, 0, 0}, .halfExtents = {1, 2, 2}};
// A node is moved only within this distance of the surface, and ends at it: 1.1 becomes 1 + 0.2 =
// 1.2, while 1.5 is too far out.
constexpr float kRange = 0.2f;

TEST(MetalPush, ANodeNearTheBodyEndsOnTheSphereRoundItsSurface) {
    struct Case {
        Vec3 node, expected;
    };
    const Case cases[] = {
        {{1.1f, 0, 0}, {1.2f, 0, 0}},              // just outside a side: out along the side's normal
        {{0, 0, -2.05f}, {0, 0, -2.2f}},           // just behind the end
        {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},  // inside: no way out, it stays
        {{1.5f, 0, 0}, {1.5f, 0, 0}},              // out of reach
    };
    for (const Case& c : cases) {
        std::vector<Vec3> nodes{c.node}, results(1);
        metal::Push(nodes, {}, 0.2f, kBody, kRange, results);
        EXPECT_NEAR(glm::length(results[0] - c.expected), 0, 1e-5f) << c.node.x << " " << c.node.z;
    }
}

TEST(MetalPush, ATurnedBodyPushesAlongItsOwnAxes) {
    metal::Box turned = kBody;
    // Unturned, the half extent along z is 2 and the node at -1.1 would be inside and stay.
    turned.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));  // its x side now faces along z
    std::vector<Vec3> nodes{{0, 0, -1.1f}}, results(1);
    metal::Push(nodes, {}, 0.2f, turned, kRange, results);
    EXPECT_NEAR(results[0].z, -1.2f, 1e-5f);
}

TEST(MetalPush, CarNodesPushMetalOutToTheirReachAndTheLastOneWins) {
    metal::Box away = kBody;
    away.centre = {100, 0, 0};
    std::vector<Vec3> nodes{{0, 0, 0}}, results(1);
    // Alone, the first would push along x; y = -0.1 lies 0.4 from the second, and x = 0 shows
    // pushes don't add up.
    std::vector<Vec3> carNodes{{0.1f, 0, 0}, {0, 0.3f, 0}};
    metal::Push(nodes, carNodes, 0.2f, away, kRange, results);
    EXPECT_NEAR(results[0].y, -0.1f, 1e-5f);
    EXPECT_NEAR(results[0].x, 0, 1e-6f);
}

}  // namespace
