// A soft part's life besides its solve, on car 24's own parts: the nodes each kind holds in place, the push wave of
// the hood and fenders, the glass a hard impact cracks or shatters, the bumper marks of a part that stops pushing,
// the coarse collision mesh over the nodes, and the repair that puts nets and meshes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/parts/engine_joint.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/cabin_room.h"
#include "game/softbody/skin/fast_node.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

constexpr float kClose = 1e-4f;  ///< metres

// Helpers over a car scene. Some tests use the car's own parts, others build a loose part from a
// row of nodes, where the net, the kind and the held nodes can be chosen freely.
class SoftPartTest : public testing_support::CarSceneTest {
protected:
    SimulateCloth& Cloth(const std::string& part) { return *Part(part).Get<SimulateCloth>(); }

    /// Node `i` of a part, in the part's frame.
    static Vec3 Local(SimulateCloth& part, int i) {
        // Read in the part's frame, so the car's own place and movement drop out of comparisons
        // with initVertices.
        return part.Owner().InverseTransformPoint(part.controlPoints[static_cast<size_t>(i)]->Position());
    }
    /// Puts node `i` at `offset` metres from its rest place, in the part's frame.
    static void Displace(SimulateCloth& part, int i, Vec3 offset) {
        // The offset counts from the rest place and not from where the node is now, so calls do
        // not add up and a zero offset puts the node back.
        part.controlPoints[static_cast<size_t>(i)]->SetPosition(
            part.Owner().TransformPoint(part.initVertices[static_cast<size_t>(i)] + offset));
    }
    // In ascending order. A part that has no lock array gives an empty list, the same as one whose
    // nodes are all free.
    static std::vector<int> LockedNodes(const SimulateCloth& part) {
        std::vector<int> locked;
        for (size_t i = 0; i < part.isPositionLocked.size(); ++i)
            if (part.isPositionLocked[i]) locked.push_back(static_cast<int>(i));
        return locked;
    }

    /// An object above the scene with `count` nodes in a row under it.
    static Object& FlapNodes(int count) {
        Object& flap = NewObject("flap");
        flap.SetPosition({0, 20, 0});
        // Every second node is raised 5 cm, so the row is a zigzag and not a straight line.
        for (int i = 0; i < count; ++i)
            NewObject("controlPoint" + std::to_string(i), &flap)
                .SetLocalPosition({0.1f * static_cast<float>(i), 0.05f * static_cast<float>(i % 2), 0});
        return flap;
    }
    /// Makes `flap`'s nodes a part, with the kind and extras `setUp` gives it.
    static SimulateCloth& AsPart(Object& flap, const std::function<void(SimulateCloth&)>& setUp) {
        // Filled in through the callback because the part checks its net and locks its nodes as it
        // is added: a hood with too few nodes has already failed when Add returns.
        return flap.Add<SimulateCloth>([&](SimulateCloth& cloth) {
            for (Object* node : flap.Children()) cloth.controlPoints.emplace_back(node);
            for (int i = 0; i < cloth.NodeCount(); ++i) cloth.vertIndicesSorted.push_back(i);
            // Runs last, so a test can replace the defaults set above, as the one on coarse
            // triangles does with the order of the nodes.
            setUp(cloth);
        });
    }
    static SimulateCloth& Flap(int count, const std::function<void(SimulateCloth&)>& setUp) {
        return AsPart(FlapNodes(count), setUp);
    }
    /// A row of thirteen nodes solving on every tick, each tied by beams at their rest lengths to the nodes `reach`
    /// places along; a hood by kind, which holds nodes 0 and 12, if `hood`.
    static SimulateCloth& Chain(std::initializer_list<int> reach, bool hood) {
        return Flap(13, [&](SimulateCloth& cloth) {
            cloth.kind = hood ? PartKind::hood : PartKind::other;
            cloth.separateUpdate = true;
            for (int i = 0; i < cloth.NodeCount(); ++i) {
                // The two rows go together: entry k of lengths is the rest length of the beam to
                // entry k of row, so both must be filled in the same step.
                bm& row = cloth.beams.emplace_back();
                dst& lengths = cloth.initDist.emplace_back();
                for (int step : reach) {
                    int j = i + step;
                    // Nodes at the ends get fewer beams: with reach {-1, 1}, node 0 is tied to
                    // node 1 alone and node 12 to node 11. A beam is entered only from the node
                    // that reaches, so both ends hold it only if reach has the step in both
                    // directions.
                    if (j < 0 || j >= cloth.NodeCount()) continue;
                    row.b.push_back(j);
                    lengths.d.push_back(glm::distance(cloth.controlPoints[static_cast<size_t>(i)]->LocalPosition(),
                                                      cloth.controlPoints[static_cast<size_t>(j)]->LocalPosition()));
                }
            }
        });
    }
};

}  // namespace

TEST_F(SoftPartTest, EachKindHoldsItsOwnNodesAndANetTooSmallForThemIsAClearError) {
    EXPECT_EQ(LockedNodes(Cloth("body")), (std::vector<int>{0, 7, 14, 21, 28, 35, 42, 63, 64}));
    EXPECT_EQ(LockedNodes(Cloth("hood")), (std::vector<int>{0, 12}));
    EXPECT_EQ(LockedNodes(Cloth("fender_FL")), (std::vector<int>{4, 5, 6}));
    for (const char* free : {"glass", "door_FL", "frontBumper"}) {
        // The bumpers' spring nets give them arrays of their own at start; at creation they have none.
        SimulateCloth& part = Cloth(free);
        EXPECT_TRUE(part.inited) << free;
        if (std::string(free) != "frontBumper") {
            EXPECT_TRUE(part.isPositionLocked.empty()) << free;
            EXPECT_TRUE(part.lockedPositions.empty()) << free;
        }
    }

    // The highest node a body holds is 64, so 65 is the smallest net that will do. The places are
    // kept for all 65 nodes, not just for the nine held ones.
    SimulateCloth& body = Flap(65, [](SimulateCloth& cloth) { cloth.kind = PartKind::body; });
    EXPECT_EQ(LockedNodes(body), (std::vector<int>{0, 7, 14, 21, 28, 35, 42, 63, 64}));
    EXPECT_EQ(body.lockedPositions.size(), 65u);

    // Announced beforehand, because the error is logged while the part is being added.
    testing_support::ExpectErrors(1);
    // A hood holds node 12 and so needs at least 13 nodes.
    SimulateCloth& small = Flap(5, [](SimulateCloth& cloth) { cloth.kind = PartKind::hood; });
    ASSERT_EQ(testing_support::ErrorLines().size(), 1u);
    const std::string& error = testing_support::ErrorLines()[0];
    EXPECT_NE(error.find("flap"), std::string::npos) << error;
    EXPECT_NE(error.find("5 nodes"), std::string::npos) << error;
    EXPECT_NE(error.find("node 12"), std::string::npos) << error;
    EXPECT_FALSE(small.inited);
    EXPECT_FALSE(small.Enabled()) << "a net that cannot hold its nodes never comes alive";
}

TEST_F(SoftPartTest, ThePushWaveSpreadsFromTheHitNodeByLessEachStepAndFoldsOnlyNearFenderNodes) {
    Run(0.5);
    SimulateCloth& hood = Cloth("hood");
    // Turned but not moved: waveForce takes a world direction with its length, and the length
    // stays 0.05 m.
    const Vec3 push = hood.Owner().TransformDirection({0, 0.05f, 0});
    struct Case {
        int node, maxDepth;
    };
    // Depth 1 moves the hit node alone, and depth 2 its direct neighbours as well. Node 0 is held,
    // so it stays, yet the push still passes through it to its free neighbours.
    for (Case c : {Case{5, 1}, Case{5, 2}, Case{0, 2}}) {
        SCOPED_TRACE(testing::Message() << "node " << c.node << ", depth " << c.maxDepth);
        std::vector<Vec3> before;
        for (const auto& node : hood.controlPoints) before.push_back(node->Position());
        hood.waveForce(push, c.node, 0, c.maxDepth);
        const std::vector<int>& next = hood.beams[static_cast<size_t>(c.node)].b;
        for (int i = 0; i < hood.NodeCount(); ++i) {
            Vec3 expected = before[static_cast<size_t>(i)];
            // The push is subtracted: a push of 0.05 m up moves the hit node 0.05 m down, and a
            // neighbour by that times maxReduce.
            if (i == c.node && !hood.isPositionLocked[static_cast<size_t>(i)]) expected -= push;
            bool neighbour = std::find(next.begin(), next.end(), i) != next.end();
            if (c.maxDepth > 1 && neighbour && !hood.isPositionLocked[static_cast<size_t>(i)])
                expected -= push * hood.maxReduce;
            EXPECT_LT(glm::distance(hood.controlPoints[static_cast<size_t>(i)]->Position(), expected), kClose)
                << "node " << i;
        }
        // Puts the whole net back, since the next case measures from the places it finds.
        for (size_t i = 0; i < before.size(); ++i) hood.controlPoints[i]->SetPosition(before[i]);
    }

    // A left fender folds its nodes 1, 2, 5 and 6 sideways by the push's length, while they are near rest.
    SimulateCloth& fender = Cloth("fender_FL");
    // Points backwards in the fender's frame. As the wave subtracts it, the node moves 0.1 m
    // forwards, which is what the check on z expects.
    const Vec3 back = fender.Owner().TransformDirection({0, 0, -0.1f});
    const float fold = glm::length(back) * fender.fenderReduce;
    struct FenderCase {
        int node;
        Vec3 from;  ///< the node's offset from rest before the push, in the part's frame
        float foldX;
    };
    // Node 3 is not one that folds. Node 5 folds at rest, but not when it already stands 0.9 m
    // away from it.
    for (FenderCase c :
         {FenderCase{3, Vec3(0), 0}, FenderCase{5, Vec3(0), -fold}, FenderCase{5, Vec3(0, 0.9f, 0), 0}}) {
        SCOPED_TRACE(testing::Message() << "fender node " << c.node);
        Displace(fender, c.node, c.from);
        // Taken after the displacement, so the difference below is the push's work alone.
        Vec3 start = Local(fender, c.node);
        fender.waveForce(back, c.node, 0, 1);
        Vec3 moved = Local(fender, c.node) - start;
        EXPECT_NEAR(moved.z, 0.1f, kClose) << "every node takes the push";
        EXPECT_NEAR(moved.x, c.foldX, kClose);
        Displace(fender, c.node, Vec3(0));
    }
}

TEST_F(SoftPartTest, AHardImpactCracksTheGlassByThePartsDisplacementAndDeformedGlassShattersAll) {
    Run(0.5);
    deformationTest& owner = *Cloth("hood").OwnerDeform();
    // Starts from whole glass, so that a crack seen below was made by the case being tried.
    owner.glasRestore();
    // The cases give force per kilogram, and multiplying by the car's mass keeps them valid if
    // that mass changes.
    const float mass = Cloth("hood").rigid->Mass();
    int raised = 0;
    auto count = [&raised](float, float) { ++raised; };
    // The event is static, shared by all parts, and the listener writes to a local of this test.
    // It must therefore be removed before the test returns.
    SimulateCloth::OnMeshDeform.Add(&owner, count);
    auto cracked = [](const std::shared_ptr<Material>& glass) { return glass->GetFloat("_CrackVal") == 1; };

    struct Case {
        const char* part;
        float displacement, forcePerKilogram;
        bool raises, front, side, shattered;
    };
    // A report needs more than 201.9 and is there at 202. The hood and front bumper crack the
    // front glass, the door the side glass. With the node 1.5 m out no crack is set: at 4052 there
    // is only the report, and at 4053 the glass shatters.
    for (Case c :
         {Case{"hood", 0.5f, 201.9f, false, false, false, false}, Case{"hood", 0.5f, 202, true, true, false, false},
          Case{"frontBumper", 0.5f, 202, true, true, false, false},
          Case{"door_FL", 0.5f, 202, true, false, true, false}, Case{"door_FL", 1.5f, 4052, true, false, false, false},
          Case{"door_FL", 1.5f, 4053, true, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.part << " " << c.displacement << " m at " << c.forcePerKilogram);
        SimulateCloth& part = Cloth(c.part);
        raised = 0;
        Displace(part, 1, {0, c.displacement, 0});
        part.checkNodeDistance(mass * c.forcePerKilogram);
        EXPECT_EQ(raised, c.raises ? part.NodeCount() : 0) << "one report per node of a hard enough impact";
        EXPECT_EQ(cracked(owner.glassFrontMaterial), c.front);
        EXPECT_EQ(cracked(owner.glassMaterial), c.side);
        EXPECT_EQ(owner.glassDestructed, c.shattered);
        // Node and glass are both put back, or a crack or displacement would carry over into the
        // next case.
        Displace(part, 1, Vec3(0));
        owner.glasRestore();
    }

    SimulateCloth& glass = Cloth("glass");
    Displace(glass, 6, {0, -0.09f, 0});
    raised = 0;
    // No call to checkNodeDistance here: bent glass is noticed by the part itself in an ordinary
    // frame, without any impact force.
    Loop::Frame(1.0 / 60);
    EXPECT_TRUE(owner.glassDestructed && owner.glassFrontDestructed) << "glass bent 9 cm shatters all of it";
    EXPECT_GE(raised, 1);
    Displace(glass, 6, Vec3(0));
    owner.glasRestore();
    SimulateCloth::OnMeshDeform.RemoveAll(&owner);
}

TEST_F(SoftPartTest, ABumperThatStopsPushingTheCarShowsBrokenOnTheIndicator) {
    // Made before the frames run, so that the collision manager has it when it is asked below.
    indicatorDamage& indicator = NewObject("indicator").Add<indicatorDamage>();
    Run(0.1);
    CollisionManager& manager = *CollisionManager::instance;
    ASSERT_EQ(manager.DamageIndicator(), &indicator);
    SimulateCloth& front = Cloth("frontBumper");
    front.blockPartPointsForForce();
    EXPECT_EQ(indicator.damage[0], indicatorDamage::kBroken);
    EXPECT_EQ(indicator.damage[7], 0);
    // The manager keeps the nodes of all parts in one array, so node i of a part is found at the
    // part's start plus i.
    for (int i = 0; i < front.NodeCount(); ++i)
        EXPECT_TRUE(manager.ForceBlocked()[static_cast<size_t>(front.pointStartInColManager + i)]);
    Cloth("backBumper").blockPartPointsForForce();
    EXPECT_EQ(indicator.damage[7], indicatorDamage::kBroken);
    Cloth("hood").blockPartPointsForForce();
    // Counts over the whole indicator, so a mark made by the hood in any place would raise it
    // above the two bumpers.
    int marked =
        static_cast<int>(std::count(indicator.damage.begin(), indicator.damage.end(), indicatorDamage::kBroken));
    EXPECT_EQ(marked, 2) << "other parts mark nothing of their own here";
}

TEST_F(SoftPartTest, TheCoarseTrianglesBecomeAMeshOverTheNodesForTheirCollider) {
    Object& flap = FlapNodes(4);
    // Added ahead of the part, which is given a pointer to it and hands it the mesh while being
    // added.
    MeshCollider* collider = &flap.Add<MeshCollider>();
    SimulateCloth& part = AsPart(flap, [&](SimulateCloth& cloth) {
        cloth.colSoft = collider;
        // Reversed on purpose: with the usual 0 to 3 order, a mesh that skipped the map would look
        // right too.
        cloth.vertIndicesSorted = {3, 2, 1, 0};
        cloth.triangles = {{{0, 1, 2}}, {{1, 2, 3}}};
    });
    ASSERT_NE(part.trianglesMesh, nullptr);
    const Mesh& mesh = *part.trianglesMesh;
    // Corners are not shared between triangles: two triangles make six vertices, though there are
    // only four nodes.
    ASSERT_EQ(mesh.VertexCount(), 6);
    EXPECT_EQ(mesh.subMeshes[0], (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    const int nodeOfCorner[6] = {3, 2, 1, 2, 1, 0};  // net index to node through the row-to-node map
    for (int v = 0; v < 6; ++v)
        EXPECT_LT(glm::distance(mesh.positions[static_cast<size_t>(v)],
                                part.controlPoints[static_cast<size_t>(nodeOfCorner[v])]->LocalPosition()),
                  kClose)
            << v;
    EXPECT_EQ(mesh.normals.size(), 6u);
    EXPECT_EQ(collider->SharedMesh().get(), part.trianglesMesh.get());
    EXPECT_EQ(Flap(4, [](SimulateCloth&) {}).trianglesMesh, nullptr) << "no triangles, no mesh";
}

TEST_F(SoftPartTest, ARepairUnlocksTheFendersAndPutsTheMeshBackForGood) {
    Run(1);
    ASSERT_FALSE(softCollisionChecker::instance->penetrating) << "the parked car touches nothing that moves";
    SimulateCloth& hood = Cloth("hood");
    fastNode& follower = *hood.nodeController;
    // The node is moved by hand, without a contact, so any change in the mesh must come from the
    // follower alone.
    Displace(hood, 5, {0, -0.2f, 0});
    Run(0.1);
    EXPECT_LT(follower.LargestShift(), kClose) << "a car that touches nothing leaves its mesh alone";
    follower.forceRedraw();
    Loop::Frame(1.0 / 60);
    EXPECT_GT(follower.LargestShift(), 0.1f) << "until it is asked to redraw";

    CollisionManager::instance->repairAll();
    // The frames after the repair matter: a follower or solve still holding the old dent would
    // bring it back in them.
    Run(0.5);
    EXPECT_LT(follower.LargestShift(), kClose) << "the repaired mesh stays at rest in the frames after";
    EXPECT_LT(glm::distance(Local(hood, 5), hood.initVertices[5]), kClose);
    // Just the fenders lose their locks. The hood keeps its two and the body its nine, as checked
    // next.
    EXPECT_TRUE(LockedNodes(Cloth("fender_FL")).empty()) << "a repaired fender holds no node any more";
    EXPECT_EQ(LockedNodes(hood), (std::vector<int>{0, 12}));
    EXPECT_EQ(LockedNodes(Cloth("body")).size(), 9u);
}

TEST_F(SoftPartTest, TheMeshMovesByThePlayersDamageMultiplierTimesItsNodes) {
    float shift[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // The second round needs a fresh scene, because the multiplier is read in the follower's
        // first frame and that of the first car is over. The first round uses the scene the
        // framework has already set up.
        if (i > 0) SetUp();
        Object& shell = NewObject(GameContext::kObjectName);
        GameContext& context = shell.Add<GameContext>();
        context.PlayerProgressService = shell.Add<PlayerProgressService>();
        context.PlayerProgressService->Initialize(1);
        // Multipliers 1 and 2, set before any frame has run.
        context.PlayerProgress().CarDamageSettingsData.DamageMultiplier = static_cast<float>(i + 1);
        SimulateCloth& hood = Cloth("hood");
        Run(1);  // the follower reads the multiplier in its first frame; the car settles meanwhile
        Displace(hood, 5, {0, -0.2f, 0});
        hood.nodeController->forceRedraw();
        Loop::Frame(1.0 / 60);
        shift[i] = hood.nodeController->LargestShift();
    }
    EXPECT_GT(shift[0], 0.1f);
    // The same dent of 0.2 m must move the mesh twice as far. The 2 mm leave room for small
    // differences between the two runs.
    EXPECT_NEAR(shift[1], 2 * shift[0], 2e-3f);
}

TEST_F(SoftPartTest, AFollowerOfAColliderWithoutAMeshFollowsNothing) {
    Object& prop = NewObject("prop");
    NewObject("controlPoint0", &prop);
    // Given no mesh, so the follower has a node and a collider but no vertices to move.
    MeshCollider& empty = prop.Add<MeshCollider>();
    fastNode& follower = prop.Add<fastNode>([&](fastNode& made) {
        made.filterCol = empty;
        made.updCol = true;
    });
    // Asked before the first frame as well, so the request has to be harmless on a follower that
    // has no mesh.
    follower.forceRedraw();
    Run(0.1);
    EXPECT_EQ(follower.mesh, nullptr);
    EXPECT_EQ(follower.LargestShift(), 0);
}

TEST_F(SoftPartTest, InSlowMotionTheHoodsShadingFollowsItsDentAndItsHullStartsFromItsOwnMesh) {
    Run(1);
    SimulateCloth& hood = Cloth("hood");
    fastNode& follower = *hood.nodeController;
    MeshCollider& hull = *hood.Owner().Get<MeshCollider>();
    EXPECT_EQ(hull.SharedMesh().get(), follower.mesh.get()) << "the hood's hull is given the mesh the hood dents";
    const std::vector<Vec3> before = follower.mesh->normals;
    // The scale applies to the whole program, so it is set back right after the frame and before
    // the first check that could end the test.
    Time::SetScale(0.25f);
    Displace(hood, 5, {0, -0.3f, 0});
    follower.forceRedraw();
    Loop::Frame(1.0 / 60);
    Time::SetScale(1);
    ASSERT_GT(follower.LargestShift(), 0.1f);
    float turned = 0;
    for (size_t i = 0; i < before.size(); ++i)
        turned = std::max(turned, glm::distance(before[i], follower.mesh->normals[i]));
    // Between unit normals, a distance of 0.05 is a turn of about 3 degrees.
    EXPECT_GT(turned, 0.05f) << "slow motion shows the dent's shading at once, as on every other panel";
}

TEST_F(SoftPartTest, AHoodShovedBackOverTheCowlIsTakenBackOutOfTheCabinByItsOwnSolve) {
    Run(0.5);
    SimulateCloth& hood = Cloth("hood");
    ASSERT_TRUE(hood.keepOutOf) << "the hood knows the cabin's room";
    CabinRoom& room = *hood.keepOutOf;
    auto deepestIn = [&](const std::vector<Vec3>& world) {
        std::vector<float> depths;
        room.Depths(world, depths);
        // The largest element of an empty list cannot be read, so no depths counts as not being in
        // the room.
        return depths.empty() ? 0.0f : *std::max_element(depths.begin(), depths.end());
    };
    auto nodesNow = [&] {
        std::vector<Vec3> world;
        for (const auto& node : hood.controlPoints) world.push_back(node->Position());
        return world;
    };
    // A nose driven in shoves every free node back past the windscreen's base and down into the dashboard's place;
    // the hinge's corners hold.
    // It solves as it would while the car presses on what it hit, but with its beams left out: the wall holds the
    // shoved nose where it is, and only the room may take the sheet back out.
    hood.separateUpdate = true;
    hood.iterations = 0;
    const Vec3 back{0, -0.1f, -0.8f};
    for (int i = 0; i < hood.NodeCount(); ++i)
        if (!hood.isPositionLocked[static_cast<size_t>(i)]) Displace(hood, i, back);
    // Without this check the test would pass even if the shove had missed the room and there were
    // nothing to take out.
    ASSERT_GT(deepestIn(nodesNow()), 0.1f) << "the shove puts the hood's nodes deep into the room";
    Run(0.2);
    hood.nodeController->forceRedraw();  // drawn as it would be in the contact
    Loop::Frame(1.0 / 60);
    std::vector<Vec3> drawn;
    // Mesh vertices are in the hood's frame, while the room is asked in world coordinates.
    for (const Vec3& v : hood.nodeController->mesh->positions) drawn.push_back(hood.Owner().TransformPoint(v));
    EXPECT_LT(deepestIn(drawn), 0.005f) << "the hood's sheet stands out of the cabin";
    // The way out of the cabin must not be found by moving the hinge: the held nodes stay at rest.
    for (int i : LockedNodes(hood))
        EXPECT_LT(glm::distance(Local(hood, i), hood.initVertices[static_cast<size_t>(i)]), kClose) << "locked " << i;
}

TEST_F(SoftPartTest, AFollowerOfAColliderAskedToUpdateHandsItsMeshToTheDrawnFilter) {
    Object& prop = NewObject("prop");
    NewObject("controlPoint0", &prop);
    auto shape = std::make_shared<Mesh>();
    shape->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    shape->subMeshes = {{0, 1, 2}};
    shape->MarkChanged();
    MeshCollider& collider = prop.Add<MeshCollider>([&](MeshCollider& made) { made.SetMesh(shape); });
    MeshRenderer& drawn = prop.Add<MeshRenderer>();
    // The follower has both a collider, whose mesh it bends, and a renderer that starts without a
    // mesh and is to be given the bent one.
    fastNode& follower = prop.Add<fastNode>([&](fastNode& made) {
        made.filterCol = collider;
        made.filter = drawn;
        // Lets the prop follow its node although nothing touches it.
        made.ignoreColSoft = true;
        made.shouldUpd = true;
    });
    Run(0.1);
    prop.Child(0).SetLocalPosition({0, 0.5f, 0});
    Run(0.1);
    ASSERT_NE(follower.mesh, nullptr);
    EXPECT_EQ(drawn.mesh.get(), follower.mesh.get()) << "what the collider's follower works out is what is drawn";
    ASSERT_NE(drawn.mesh, nullptr);
    // The part has a single node, which carries the whole weight of each vertex, so even the one 1
    // m away rises by the full 0.5 m.
    EXPECT_NEAR(drawn.mesh->positions[1].y, 0.5f, kClose);
}

TEST_F(SoftPartTest, APartSolvesOnlyWhileTheCarTouchesSomethingAndNeverMovesALockedNode) {
    Run(1);
    ASSERT_FALSE(softCollisionChecker::instance->penetrating);
    SimulateCloth& hood = Cloth("hood");
    const Vec3 dent{0, -0.3f, 0};
    Displace(hood, 5, dent);
    Run(0.2);
    EXPECT_LT(glm::distance(Local(hood, 5), hood.initVertices[5] + dent), kClose) << "no solve while nothing touches";
    EXPECT_EQ(hood.currentHealth, 1) << "nor any health lost";

    // A part of its own solves on every tick: a chain of thirteen whose kind holds nodes 0 and 12.
    SimulateCloth& chain = Chain({-1, 1}, true);
    Run(0.1);
    const Vec3 lift{0, 0.3f, 0};
    // A locked node is not pulled back to rest: the solve just leaves it where it was put, so the
    // lift of node 0 must remain in full.
    Displace(chain, 0, lift);
    Displace(chain, 6, lift);
    Run(0.1);
    EXPECT_LT(glm::distance(Local(chain, 0), chain.initVertices[0] + lift), kClose) << "a locked node stays put";
    EXPECT_LT(Local(chain, 6).y, chain.initVertices[6].y + lift.y - 0.001f) << "a free one is pulled back";
    // Both moved 0.3 m in one tick: health falls by their mean movement times 0.1, once.
    EXPECT_NEAR(chain.currentHealth, 0.97f, 1e-3f);
}

TEST_F(SoftPartTest, APartFarFromTheOriginKeepsItsShapeThroughThousandsOfSolves) {
    // A chain solving on every tick, its beams at rest, carried at 130 km/h a kilometre and a half out: every tick
    // reads and writes its nodes. Through world coordinates, each trip rounded them a little and the net crept
    // out of shape, a dent of 2 cm after a minute's drive on a big map.
    SimulateCloth& chain = Chain({-1, 1, 2}, false);
    Object& flap = chain.Owner();
    Run(0.1);
    std::vector<Vec3> start;  // under the wrappers, whose rattle is not the solve's
    for (auto& node : chain.controlPoints) start.push_back(node->LocalPosition());
    // Ten seconds at 60 frames each, in which the flap travels about 360 m and turns by 30
    // degrees.
    const int frames = 600;
    for (int frame = 0; frame < frames; ++frame) {
        float t = static_cast<float>(frame) / 60;
        // The pose is set outright in each frame, so the nodes are carried along unbent and the
        // beams should have nothing to correct.
        flap.SetPose({1500 + 36 * t, 20, -1200 + 5 * t}, FromEuler({0, 37 + 3 * t, 0}));
        Run(1.0 / 60);
    }
    float worst = 0;
    for (int i = 0; i < chain.NodeCount(); ++i)
        worst = std::max(worst, glm::distance(chain.controlPoints[static_cast<size_t>(i)]->LocalPosition(),
                                              start[static_cast<size_t>(i)]));
    // Floats near 1500 are about 0.0001 m apart, a hundred times this limit, so even one rounding
    // of the nodes through world coordinates would show.
    EXPECT_LT(worst, 1e-6f);
    EXPECT_EQ(chain.currentHealth, 1);
}

TEST_F(SoftPartTest, ANodeMovedAfterTicksOfStandingStillIsSolvedAndFollowedAtOnce) {
    // Nodes that stand still give the same solve and the same mesh tick after tick, and those are kept rather than
    // worked out again: the first move after such ticks must still count.
    SimulateCloth& chain = Chain({-1, 1}, false);
    // These ticks let the part settle into reusing its last result, the state in which a move
    // could be missed.
    Run(0.2);
    const Vec3 lift{0, 0.3f, 0};
    Displace(chain, 6, lift);
    // Kept short on purpose: a longer run would pull the node back too far for the check that it
    // still stands above half its lift.
    Run(0.02);
    const float height = Local(chain, 6).y - chain.initVertices[6].y;
    EXPECT_LT(height, lift.y - 0.001f) << "the lifted node is pulled back";
    EXPECT_GT(height, lift.y / 2) << "by a little at each tick, not to where it stood before";

    Run(1);
    ASSERT_FALSE(softCollisionChecker::instance->penetrating);
    SimulateCloth& hood = Cloth("hood");
    fastNode& follower = *hood.nodeController;
    // The car touches nothing, so the follower works only when asked, and each reading needs its
    // own request and frame.
    auto redraw = [&] {
        follower.forceRedraw();
        Loop::Frame(1.0 / 60);
        return follower.LargestShift();
    };
    Mesh& mesh = *follower.mesh;
    auto farthest = [](const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
        // Lists of different length count as at least 1 apart, far more than the small tolerance.
        float worst = a.size() == b.size() ? 0 : 1;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) worst = std::max(worst, glm::distance(a[i], b[i]));
        return worst;
    };
    // The rest normals are worked out by the follower too, so the later comparisons set like
    // against like instead of against normals the mesh came with.
    follower.updNormals();
    const std::vector<Vec3> restNormals = mesh.normals;
    Displace(hood, 5, {0, -0.2f, 0});
    float dented = redraw();
    EXPECT_GT(dented, 0.1f);
    // Equal to the last bit, as kept results must be.
    EXPECT_EQ(redraw(), dented) << "nodes that stayed give the same mesh";
    follower.updNormals();
    const std::vector<Vec3> dentedNormals = mesh.normals;
    EXPECT_GT(farthest(dentedNormals, restNormals), 0.1f) << "a dent turns the normals about it";
    // Written straight into the mesh, with the nodes unmoved. A follower that looked only at its
    // nodes would leave the zeros standing.
    std::fill(mesh.normals.begin(), mesh.normals.end(), Vec3(0));
    follower.updNormals();
    EXPECT_EQ(mesh.normals, dentedNormals) << "normals written over by another are worked out again";
    Displace(hood, 5, {0, 0, 0});
    EXPECT_LT(redraw(), kClose) << "and the mesh follows the nodes back";
    follower.updNormals();
    EXPECT_LT(farthest(mesh.normals, restNormals), kClose);
}

TEST_F(SoftPartTest, AFollowerWritesItsMeshOnlyWhenItsNodesMoveOrSomeoneElseWroteIt) {
    Run(0.5);
    SimulateCloth& hood = Cloth("hood");
    fastNode& follower = *hood.nodeController;
    follower.ignoreColSoft = follower.shouldUpd = true;  // follows at every frame, touching or not
    Mesh& mesh = *follower.mesh;
    // Lets the follower write what it has to once, before the shape and version are taken as the
    // reference.
    Loop::Frame(1.0 / 60);
    const std::vector<Vec3> rest = mesh.positions;
    const uint64_t written = mesh.Version();
    Run(0.1);
    // The version stands for a new upload to the renderer, so a needless write would cost one in
    // each frame even if the positions came out the same.
    EXPECT_EQ(mesh.Version(), written) << "nodes that stand still leave the mesh as it was sent to be drawn";

    std::fill(mesh.positions.begin(), mesh.positions.end(), Vec3(9));
    // Marks the foreign write, which changes the version from the one the follower left.
    mesh.MarkChanged(true);
    Loop::Frame(1.0 / 60);
    EXPECT_EQ(mesh.positions, rest) << "a mesh written over by another takes the nodes' shape again";

    Displace(hood, 5, {0, -0.2f, 0});
    Loop::Frame(1.0 / 60);
    EXPECT_GT(follower.LargestShift(), 0.1f) << "and a moved node moves it";
}

TEST_F(SoftPartTest, AHoodNodeAtTheEngineBlockIsKeptItsClearanceAwayAndOneClearOfItStays) {
    Run(0.5);
    CollisionManager& manager = *CollisionManager::instance;
    const engineJoint* engine = car->GetInChildren<engineJoint>();
    ASSERT_TRUE(engine && engine->col) << "car 24 carries an engine block";
    const MeshCollider& block = *engine->col;
    Vec3 low, high;
    block.WorldBounds(low, high);
    const Vec3 centre = (low + high) / 2.0f;
    // The manager's own index of a hood node.
    auto indexOf = [&](const Transform& node) {
        // Found by address, as the manager numbers the nodes of all parts together. A node it does
        // not know would give the array's size, one past the last valid index.
        const auto& nodes = manager.ControlPoints();
        auto found = std::find_if(nodes.begin(), nodes.end(), [&](const auto& n) { return n.Get() == &node; });
        return static_cast<int>(found - nodes.begin());
    };
    SimulateCloth& hood = Cloth("hood");
    Transform& near = *hood.controlPoints[5];
    Transform& clear = *hood.controlPoints[6];
    // Half its clearance off the block's top, and well above the block's bounds.
    const Vec3 above{centre.x, high.y + 0.3f, centre.z};
    Vec3 top;
    ASSERT_TRUE(Physics::ClosestPoint(block, above, top));
    const float clearance = manager.settings.radiusCheckEngineCollider;
    // Placed on the line from the block's surface towards the point above, half as far out as
    // allowed, so the constraint has to push it outwards.
    near.SetPosition(top + glm::normalize(above - top) * (clearance / 2));
    clear.SetPosition(above);
    const Vec3 clearAt = clear.Position();
    // Called directly for the two nodes, with no frame in between, so that no solve or contact
    // moves them as well.
    manager.meshCollisionConstraints(indexOf(near));
    manager.meshCollisionConstraints(indexOf(clear));
    Vec3 skin;
    // Asked anew, because the nearest point of the block may be another one once the node has been
    // pushed out.
    ASSERT_TRUE(Physics::ClosestPoint(block, near.Position(), skin));
    EXPECT_NEAR(glm::distance(near.Position(), skin), clearance, 1e-3f) << "the node is pushed out to its clearance";
    // Exact: a node outside the clearance is not written at all.
    EXPECT_EQ(clear.Position(), clearAt);
}
