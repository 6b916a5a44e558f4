/*
 * Exercises a square net of ground nodes, first its plain functions and then a whole patch in a
 * scene. Nodes are held to their grid neighbours' rest lengths, pushed out of spheres and boxes,
 * and pinned at chosen corners; the control points show the result after each frame. Two
 * numberings are in play: grid numbers run row by row along x then z, and `vertIndicesSorted`
 * turns a grid number into the index used by `positions` and `controlPoints`. Mixing them up reads
 * the wrong node.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/deform/box_contact.h"
#include "game/deform/deform_ground.h"
#include "game/deform/ground_net.h"
#include "support/engine_test.h"

using engine::Vec3;

TEST(GroundNetTest, EveryNodeIsHeldToItsGridNeighboursOnly) {
    std::vector<std::vector<int>> three = groundNet::Neighbours(3, 9);
    EXPECT_EQ(three[4], (std::vector<int>{7, 1, 5, 3, 8, 6, 0, 2}))
        << "the middle: ahead, behind, right, left, diagonals";
    // At a border the missing neighbours are left out and the rest keep their order: ahead 3,
    // right 1, diagonal 4.
    EXPECT_EQ(three[0], (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(three[2], (std::vector<int>{5, 1, 4}));
    EXPECT_EQ(three[8], (std::vector<int>{5, 7, 4}));
    std::vector<std::vector<int>> seven = groundNet::Neighbours(7, 49);
    size_t entries = 0;
    for (const auto& list : seven) entries += list.size();
    // Straight links number 2 * 7 * 6 = 84 and diagonals 2 * 6 * 6 = 72; each is listed from both
    // ends, so 2 * 156 = 312.
    EXPECT_EQ(entries, 312u);
    for (size_t g = 0; g < seven.size(); ++g)
        for (int other : seven[g]) {
            // Without `other` listing g in return, one end of a link would be corrected more often
            // than the other.
            const auto& back = seven[static_cast<size_t>(other)];
            EXPECT_NE(std::find(back.begin(), back.end(), static_cast<int>(g)), back.end()) << "listed from both ends";
        }
}

TEST(GroundNetTest, ARestLengthIsRestoredOnlyWhenItIsOffByMoreThanTheTolerance) {
    // The comparison is strict: 1.25 against 1 is off by exactly 0.25 and stays. At 1.3 the link
    // goes all the way back to 1, not just to the edge of the tolerance.
    struct Case {
        float apart, tolerance;
        bool corrected;
    } cases[] = {{1.2f, 0, true}, {1.0001f, 0, true}, {1.25f, 0.25f, false}, {1.3f, 0.25f, true}, {1, 0, false}};
    for (const Case& c : cases) {
        Vec3 a(0), b(c.apart, 0, 0);
        // Stiffness is the part of the error each end takes, so 0.5 and 0.5 close the gap; for 1.2
        // each node moves 0.1.
        groundNet::Relax(a, b, 1, c.tolerance, 0.5f);
        if (c.corrected)
            EXPECT_NEAR(glm::distance(a, b), 1, 1e-5f) << c.apart << " with stiffness 0.5 takes the whole error";
        else
            EXPECT_EQ(glm::distance(a, b), c.apart);
    }
    Vec3 a(1), b(1);
    // Normalising a zero difference would give NaN, which would spread through the net to every
    // linked node.
    groundNet::Relax(a, b, 1, 0, 0.5f);
    EXPECT_EQ(a, Vec3(1)) << "two nodes at one place have no direction";
}

TEST(GroundNetTest, ANodeInsideASphereGoesOntoItsSurfaceAndOneOnItStays) {
    Vec3 on(0, 1, 0), inside(0, 0.5f, 0);
    groundNet::PushOutOfSphere(on, Vec3(0), 1);
    groundNet::PushOutOfSphere(inside, Vec3(0), 1);
    // Exact equality: a node on the surface must not be moved even by rounding, or resting contact
    // would creep.
    EXPECT_EQ(on, Vec3(0, 1, 0));
    EXPECT_NEAR(inside.y, 1, 1e-6f);
}

class DeformGroundTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::Register("ground", [](engine::Scene&) {});
        engine::Scenes::Start("ground");
    }
    static void Run(int frames) { Frames(frames, 1.0 / 60); }

    /// A 5 x 5 patch 2 m across at the origin, laid out by its authoring operations.
    static DeformGround& Patch() {
        engine::Object& patch = engine::NewObject("patch");
        // The patch is active because `playerInside` is set by hand while trigger detection is
        // off, so no car is needed. The authoring calls below run in this order once the component
        // exists, before the first frame.
        auto& ground = patch.Add<DeformGround>([](DeformGround& g) {
            g.blockSize = 5;
            g.width = 2;
            g.insideFromTrigger = false;
            g.wheelsPush = false;
            g.playerInside = true;
        });
        ground.createNet();
        ground.prepareNet();
        ground.prepareInitSort();
        ground.calculateBeams();
        ground.calculateInitDistances();
        return ground;
    }
    static engine::SphereCollider& Sphere(Vec3 at, float radius) {
        engine::Object& ball = engine::NewObject("pusher");
        ball.SetPosition(at);
        return ball.Add<engine::SphereCollider>([&](engine::SphereCollider& s) {
            s.SetRadius(radius);
            // As a trigger the sphere causes no physics contact of its own; it pushes only because
            // a test puts it in the patch's list.
            s.SetTrigger(true);
        });
    }
};

TEST_F(DeformGroundTest, TheAuthoredGridIsSquareSortedAndAtItsSpacing) {
    DeformGround& ground = Patch();
    EXPECT_EQ(ground.sqrtVertCount, 5);
    EXPECT_FLOAT_EQ(ground.restLength, 0.5f);
    ASSERT_EQ(ground.vertIndicesSorted.size(), 25u);
    for (int g = 0; g < 25; ++g) {
        // Grid number to vertex index, then to position. Grid 7, for example, is column 2, row 1,
        // and must be at x = 0, z = -0.5.
        Vec3 at = ground.positions[static_cast<size_t>(ground.vertIndicesSorted[static_cast<size_t>(g)])];
        EXPECT_FLOAT_EQ(at.x, -1 + 0.5f * static_cast<float>(g % 5)) << g;
        EXPECT_FLOAT_EQ(at.z, -1 + 0.5f * static_cast<float>(g / 5)) << g;
    }
    // Grid 6 is an inner node with all eight neighbours, so slots 0 to 3 hold straight distances
    // and slot 4 the first diagonal.
    EXPECT_FLOAT_EQ(ground.initDist[6].d[0], 0.5f);
    EXPECT_NEAR(ground.initDist[6].d[4], 0.5f * std::sqrt(2.0f), 1e-6f);
}

TEST_F(DeformGroundTest, ASphereRutsTheMiddleWhilePinnedCornersStayPut) {
    DeformGround& ground = Patch();
    ground.isPositionLocked = {true, true, true, true};
    ground.TOLERANCE = 0.01f;
    ground.iterations = 20;
    // The sphere's lowest point is 0.3 - 0.5 = -0.2, so the middle node, right under it, has to
    // sink to about that depth.
    ground.spheres = {&Sphere({0, 0.3f, 0}, 0.5f)};
    // The locked positions are read after this first frame and must still match exactly thirty
    // frames later.
    Run(1);
    std::vector<Vec3> corners(ground.lockedPositions.begin(), ground.lockedPositions.end());
    Run(30);
    int middle = ground.vertIndicesSorted[12];
    Vec3 dented = ground.controlPoints[static_cast<size_t>(middle)]->LocalPosition();
    EXPECT_LT(dented.y, -0.15f) << "pushed out of the sphere, and the grid holds it near there";
    EXPECT_GT(ground.LargestDent(), 0.15f);
    // The order of the corner flags and locked positions: +x -z, -x -z, +x +z, -x +z.
    const int cornerGrid[4] = {4, 0, 24, 20};
    for (size_t c = 0; c < 4; ++c) {
        Vec3 at = ground.controlPoints[static_cast<size_t>(ground.vertIndicesSorted[cornerGrid[c]])]->Position();
        EXPECT_EQ(at, corners[c]) << "corner " << c;
    }

    // Off the patch, nothing moves; with the easing on it heals.
    ground.spheres[0]->Owner().SetPosition({0, 5, 0});
    // With nobody inside, the patch stops working altogether: the dent neither grows nor heals,
    // hence the exact comparison below.
    ground.playerInside = false;
    Run(30);
    EXPECT_EQ(ground.controlPoints[static_cast<size_t>(middle)]->LocalPosition(), dented);
    ground.playerInside = true;
    ground.autoRepair = true;
    Run(120);
    EXPECT_LT(ground.LargestDent(), 0.01f);
}

TEST_F(DeformGroundTest, OnlyAPinnedCornerHoldsWhereASpherePressesOnIt) {
    DeformGround& ground = Patch();
    ground.isPositionLocked = {true, true, true, false};  // grid 20, the fourth corner, is free
    ground.TOLERANCE = 0.01f;
    ground.iterations = 20;
    // Both spheres reach down to y = -0.2 over their corner, so the pin is the only difference
    // between the two.
    ground.spheres = {&Sphere({1, 0.3f, 1}, 0.5f), &Sphere({-1, 0.3f, 1}, 0.5f)};  // over grid 24 and grid 20
    Run(30);
    auto at = [&](int grid) { return ground.controlPoints[ground.vertIndicesSorted[grid]]->Position(); };
    EXPECT_EQ(at(24), Vec3(1, 0, 1)) << "pinned";
    EXPECT_LT(at(20).y, -0.05f) << "free, pressed down";
}

TEST_F(DeformGroundTest, ALinkedNodeIsDrawnFromItsRestPlaceTowardsItsSoftBodyNode) {
    DeformGround& ground = Patch();
    engine::Object& soft = engine::NewObject("soft node");
    soft.SetPosition({0, 1, 0});
    ground.mainSoft =
        &engine::NewObject("part").Add<SimulateCloth>([&](SimulateCloth& part) { part.controlPoints = {&soft}; });
    Run(1);
    const int middle = ground.vertIndicesSorted[12];  // at the origin, 1 m under the soft node
    // `node` is a grid number, unlike `middle`, while `connectedNodes` index the soft part's
    // control points. The nodes are 1 m apart and the link wants 0.6 m, leaving an error of 0.4 m.
    const constraintSoft link{.node = 12, .connectedNodes = {0}, .connectedNodesDistInit = {0.6f}};
    ground.TOLERANCE = 0.5f;
    ground.satisfyConnectedConstraints(link);
    EXPECT_EQ(ground.positions[static_cast<size_t>(middle)], Vec3(0)) << "0.4 m off: within the tolerance";
    ground.TOLERANCE = 0;
    ground.satisfyConnectedConstraints(link);
    // Half of the 0.4 m it is too far, from its rest place towards the soft node.
    EXPECT_NEAR(glm::distance(ground.positions[static_cast<size_t>(middle)], Vec3(0, 0.2f, 0)), 0, 1e-6f);
    EXPECT_EQ(soft.Position(), Vec3(0, 1, 0)) << "the soft body's node stays";
}

TEST_F(DeformGroundTest, ABoxLiftsNodesCloseToItAndLeavesFarOnesBe) {
    engine::Object& block = engine::NewObject("box");
    // Two metres a side about the origin, so the top face is at y = 1 and every expected height
    // below counts from there.
    auto& box = block.Add<engine::BoxCollider>([](engine::BoxCollider& b) { b.SetSize({2, 2, 2}); });
    struct Case {
        Vec3 at, expected;
    } cases[] = {
        {{0, 1.05f, 0}, {0, 1.1f, 0}},  // 0.05 above: lifted to 0.1
        {{0, 1.2f, 0}, {0, 1.2f, 0}},   // 0.2 above: left be
    };
    for (const Case& c : cases) {
        // The normal goes in and out: outside the box it is refreshed, and inside it is the only
        // clue to the way out. It must therefore be kept per node between calls.
        Vec3 p = c.at, normal(0);
        groundNet::PushOutOfBox(p, BoxContact::Of(box, p), normal, 0.1f);
        EXPECT_NEAR(glm::distance(p, c.expected), 0, 1e-5f);
        EXPECT_EQ(normal, Vec3(0, 1, 0)) << "the normal is kept either way";
    }
    Vec3 inside(0.5f, 0.5f, 0), never(0);
    groundNet::PushOutOfBox(inside, BoxContact::Of(box, inside), never, 0.1f);
    EXPECT_EQ(inside, Vec3(0.5f, 0.5f, 0)) << "never seen outside: no normal to leave by";
    Vec3 seen(0, 1, 0);
    groundNet::PushOutOfBox(inside, BoxContact::Of(box, inside), seen, 0.1f);
    // One call moves it from 0.5 to 0.6, still under the top at 1; a deep node needs several calls
    // to come out.
    EXPECT_NEAR(inside.y, 0.6f, 1e-6f) << "inside: 0.1 along the last normal seen outside";
}
