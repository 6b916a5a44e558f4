#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/math/best_fit_turn.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/spring_joint.h"
#include "engine/render/mesh.h"
#include "game/layers/game_layers.h"
#include "game/level/config.h"
#include "game/shell/boot/time_manager.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/cabin_room.h"
#include "game/softbody/skin/edge_stretch.h"
#include "game/softbody/skin/fast_node.h"
#include "game/softbody/springs/spring_softness.h"
#include "support/car_scene.h"

using namespace engine;

namespace {

class SpringSoftnessTest : public testing_support::CarSceneTest {
protected:
    void TearDown() override {
        TimeManager::SetTimeScale(1);
        CarSceneTest::TearDown();
    }

    springSoftness& Net(const std::string& part) { return *Part(part).Get<springSoftness>(); }

    /// Where node `i` of the net is, in its part's frame.
    static Vec3 Local(springSoftness& net, int i) {
        return net.Owner().InverseTransformPoint(net.cloth->controlPoints[static_cast<size_t>(i)]->Position());
    }
    /// Moves node `i` of the net by `offset` metres from its rest place, in its part's frame.
    static void Push(springSoftness& net, int i, Vec3 offset) {
        Transform& node = *net.cloth->controlPoints[static_cast<size_t>(i)];
        node.SetPosition(net.Owner().TransformPoint(net.cloth->initVertices[static_cast<size_t>(i)] + offset));
    }
    /// Pulls nodes `node` and `other` of the net apart, along the part's length, by `move` metres each.
    static void PullApart(springSoftness& net, int node, int other, float move) {
        Vec3 apart = net.isFender ? Vec3(0, 0, move) : Vec3(move, 0, 0);
        Push(net, node, -apart);
        Push(net, other, apart);
    }
    /// The largest stretch of the part's drawn mesh, printed with `what`.
    static float DrawnOut(springSoftness& net, const char* what) {
        fastNode& follower = *net.cloth->nodeController;
        EdgeStretch drawn;
        for (const auto& surface : follower.mesh->subMeshes)
            drawn.Add(follower.RestVertices(), follower.mesh->positions, surface);
        std::printf("%s: drawn out to %.2f\n", what, drawn.Largest());
        return drawn.Largest();
    }
    static int FreeBodies(springSoftness& net) {
        int free = 0;
        for (auto& body : net.rigids) free += body && !body->IsKinematic();
        return free;
    }
};

}  // namespace

TEST_F(SpringSoftnessTest, ABumperOrFenderHasOneFrozenBodyPerNodeAndASpringPerBeamAndBendFromTheStart) {
    RunUntilAtRest();
    for (const char* name : {"frontBumper", "backBumper", "fender_FL", "fender_FR"}) {
        springSoftness& net = Net(name);
        EXPECT_EQ(net.isFender, std::string(name).rfind("fender", 0) == 0) << name;
        EXPECT_FLOAT_EQ(net.offsetToEnable, net.isFender ? 0.5f : 0.3f) << name;
        size_t beams = 0;
        for (const bm& row : net.cloth->beams) beams += row.b.size();
        // A spring per beam entry, then the bending springs: at least one across each inner node of its two rows
        // (a bumper's rows of seven have five each, a fender's rows of four two), each joining two nodes no beam does.
        const size_t bending = net.allJoint.size() - beams;
        EXPECT_GE(net.allJoint.size(), beams + (net.isFender ? 2 * 2 : 2 * 5)) << name;
        for (size_t i = beams; i < net.allJoint.size(); ++i) {
            auto node = [&](const Transform& at) {
                const auto& points = net.cloth->controlPoints;
                for (size_t k = 0; k < points.size(); ++k)
                    if (points[k].Get() == &at) return static_cast<int>(k);
                return -1;
            };
            int a = node(net.allJoint[i]->Owner()), b = node(net.allJoint[i]->ConnectedBody()->Owner());
            ASSERT_GE(a, 0) << name;
            const std::vector<int>& row = net.cloth->beams[static_cast<size_t>(a)].b;
            EXPECT_EQ(std::find(row.begin(), row.end(), b), row.end()) << name << ": " << a << " to " << b;
        }
        // Built whole and frozen, so the first hit meets the same net as any later one.
        EXPECT_EQ(net.rigids.size(), net.cloth->controlPoints.size()) << name;
        EXPECT_EQ(FreeBodies(net), 0) << name;
        for (size_t i = 0; i < net.rigids.size(); ++i)
            EXPECT_EQ(net.rigids[i]->Owner().Layer(), gameLayers::kSpringNodes) << name << " node " << i;
        for (auto& joint : net.allJoint) {
            float length = glm::distance(joint->ConnectedBody()->Owner().Position(), joint->Owner().Position());
            EXPECT_NEAR(joint->minDistance, length, 1e-4f) << name << ": the springs rest at the built shape";
        }
        net.enableSoftness();
        EXPECT_EQ(net.rigids.size(), net.cloth->controlPoints.size()) << name << ": coming loose makes no new body";
        EXPECT_EQ(net.allJoint.size(), beams + bending) << name;
        // The springs rest at the shape the part had when it came loose.
        for (auto& joint : net.allJoint) {
            float length = glm::distance(joint->ConnectedBody()->Owner().Position(), joint->Owner().Position());
            EXPECT_NEAR(joint->minDistance, length, 1e-4f) << name;
            EXPECT_EQ(joint->minDistance, joint->maxDistance) << name;
        }
    }
    // The ends: across the car for a bumper, along it for a fender.
    springSoftness& bumper = Net("frontBumper");
    EXPECT_LT(Local(bumper, bumper.sides[0]).x, Local(bumper, bumper.sides[1]).x - 1);
    springSoftness& fender = Net("fender_FL");
    EXPECT_LT(Local(fender, fender.sides[0]).z, Local(fender, fender.sides[1]).z - 0.5f);
    EXPECT_EQ(CollisionManager::instance->Repairs().At(RepairStep::springNets).size(), 4u);
}

TEST_F(SpringSoftnessTest, AnEndKnockedPastItsThresholdLetsTheNetHangFromTheOtherEnd) {
    struct Case {
        const char* part;
        int end;
        float move;
        bool releases;
    };
    for (Case c :
         {Case{"frontBumper", 0, 0.29f, false}, Case{"frontBumper", 0, 0.31f, true}, Case{"backBumper", 1, 0.31f, true},
          Case{"fender_FL", 1, 0.49f, false}, Case{"fender_FR", 1, 0.51f, true}}) {
        SetUp();
        RunUntilAtRest();
        springSoftness& net = Net(c.part);
        int end = net.sides[static_cast<size_t>(c.end)], other = net.sides[static_cast<size_t>(1 - c.end)];
        Push(net, end, {0, 0, -c.move});
        Run(2.0 / 60);
        EXPECT_EQ(net.nowSoftness, c.releases) << c.part << " " << c.move;
        EXPECT_EQ(net.sideLock[static_cast<size_t>(1 - c.end)], c.releases) << c.part;
        EXPECT_FALSE(net.sideLock[static_cast<size_t>(c.end)]) << c.part;
        if (!c.releases) {
            EXPECT_EQ(FreeBodies(net), 0) << c.part;
            continue;
        }
        EXPECT_EQ(FreeBodies(net), static_cast<int>(net.rigids.size()) - 1) << c.part;
        EXPECT_TRUE(net.rigids[static_cast<size_t>(other)]->IsKinematic()) << c.part;
        EXPECT_TRUE(net.cloth->nodeController->ignoreColSoft) << c.part;
        // It swings: the loose end moves off under its weight while the held one stays put.
        Vec3 held = Local(net, other), loose = Local(net, end);
        Run(1.0);
        std::printf("%s: loose end moved %.3f m, held end %.4f m\n", c.part, glm::distance(Local(net, end), loose),
                    glm::distance(Local(net, other), held));
        EXPECT_LT(glm::distance(Local(net, other), held), 0.01f) << c.part;
        EXPECT_GT(glm::distance(Local(net, end), loose), 0.05f) << c.part;
        for (int i = 0; i < net.cloth->NodeCount(); ++i) {
            Vec3 p = net.cloth->controlPoints[static_cast<size_t>(i)]->Position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.part << " " << i;
            EXPECT_LT(glm::length(net.rigids[static_cast<size_t>(i)]->Velocity()), 10) << c.part << " " << i;
        }
    }
}

TEST_F(SpringSoftnessTest, AHangingFendersNormalsTurnWithItAsItSwings) {
    RunUntilAtRest();
    springSoftness& fender = Net("fender_FR");
    Push(fender, fender.sides[1], {0, 0, -0.51f});
    Run(2.0 / 60);
    ASSERT_TRUE(fender.nowSoftness);
    Run(1.0);
    // The normals its shape has now, against those it is drawn with: a clear coat over normals that face away from the
    // eye mirrors the sky.
    const Mesh& drawn = *fender.cloth->nodeController->mesh;
    Mesh fresh = drawn;
    fresh.RecalculateNormals();
    ASSERT_EQ(fresh.normals.size(), drawn.normals.size());
    float worst = 1;
    for (size_t i = 0; i < drawn.normals.size(); ++i)
        worst = std::min(worst, glm::dot(fresh.normals[i], drawn.normals[i]));
    EXPECT_GT(worst, 0.999f) << "the drawn normals are those of the swung shape";
}

TEST_F(SpringSoftnessTest, InThePerformanceModeALooseBumperOnlySwingsInSlowMotion) {
    RunUntilAtRest();
    config::EPM = true;
    springSoftness& net = Net("frontBumper");
    Push(net, net.sides[0], {0, 0, -0.4f});
    Run(1.0 / 60);
    ASSERT_TRUE(net.nowSoftness);
    Run(1.0 / 60);
    EXPECT_EQ(FreeBodies(net), 0) << "frozen again at normal speed";
    Vec3 frozen = Local(net, net.sides[0]);
    Run(0.5);
    EXPECT_LT(glm::distance(Local(net, net.sides[0]), frozen), 1e-3f);
    TimeManager::SetTimeScale(0.25f);
    Run(1.0 / 60);
    EXPECT_TRUE(net.isWorking);
    EXPECT_EQ(FreeBodies(net), static_cast<int>(net.rigids.size()) - 1);
    EXPECT_TRUE(net.rigids[static_cast<size_t>(net.sides[1])]->IsKinematic()) << "the held end stays held";
    Run(2.0);
    EXPECT_GT(glm::distance(Local(net, net.sides[0]), frozen), 0.02f) << "it swings in slow motion";
    TimeManager::SetTimeScale(1);
    Run(1.0 / 60);
    EXPECT_FALSE(net.isWorking);
    EXPECT_EQ(FreeBodies(net), 0);
}

TEST_F(SpringSoftnessTest, AFenderPulledFarTearsOffAndFallsAway) {
    RunUntilAtRest();
    springSoftness& fender = Net("fender_FL");
    Push(fender, 2, {0.95f, 0, 0});
    Run(2.0 / 60);
    EXPECT_TRUE(fender.pulled);
    EXPECT_TRUE(fender.breaked);
    EXPECT_TRUE(fender.nowSoftness);
    EXPECT_EQ(FreeBodies(fender), static_cast<int>(fender.rigids.size())) << "no end holds it";
    float before = fender.Owner().InverseTransformPoint(fender.cloth->controlPoints[0]->Position()).y;
    Run(1.0);
    float after = fender.Owner().InverseTransformPoint(fender.cloth->controlPoints[0]->Position()).y;
    EXPECT_LT(after, before - 0.2f) << "it falls to the ground";
}

TEST_F(SpringSoftnessTest, APanelWhoseDrawnMeshIsDrawnOutByHalfAgainTearsOffAndFalls) {
    struct Case {
        const char* what;
        const char* part;
        int node, other;  ///< pulled apart across the car by `move` metres each, the rest of the net left as it is
        float move;
        bool tears;
    };
    // No end of the part moves: only the stretch of its drawn mesh can free it.
    for (Case c : {Case{"a bumper's middle dented out of line", "frontBumper", 3, 4, 0.04f, false},
                   Case{"a bumper's middle torn apart", "frontBumper", 3, 4, 0.5f, true},
                   Case{"a fender dented out of line", "fender_FR", 1, 2, 0.04f, false},
                   Case{"a fender torn apart", "fender_FR", 1, 2, 0.5f, true}}) {
        SetUp();
        RunUntilAtRest();
        springSoftness& net = Net(c.part);
        PullApart(net, c.node, c.other, c.move);
        net.cloth->nodeController->forceRedraw();
        Run(3.0 / 60);
        DrawnOut(net, c.what);
        EXPECT_EQ(net.pulled, c.tears) << c.what;
        if (!c.tears) {
            EXPECT_EQ(FreeBodies(net), 0) << c.what;
            continue;
        }
        EXPECT_TRUE(net.nowSoftness) << c.what;
        EXPECT_EQ(FreeBodies(net), static_cast<int>(net.rigids.size())) << c.what << ": no end holds it";
        float before = Local(net, 0).y;
        Run(1.0);
        EXPECT_LT(Local(net, 0).y, before - 0.2f) << c.what << ": it falls to the ground";
    }
}

TEST_F(SpringSoftnessTest, APanelHangingFromOneEndThatIsDrawnOutByHalfAgainComesOffAndFalls) {
    struct Case {
        const char* what;
        const char* part;
        int end;          ///< knocked past its threshold, so that the net hangs from the other end
        int node, other;  ///< then pulled apart by `move` metres each while something snags the net
        float move;
        bool comesOff;
    };
    for (Case c : {Case{"a hanging bumper dented out of line", "frontBumper", 0, 3, 4, 0.04f, false},
                   Case{"a hanging bumper torn apart", "frontBumper", 0, 3, 4, 0.5f, true},
                   Case{"a hanging fender dented out of line", "fender_FR", 1, 1, 2, 0.04f, false},
                   Case{"a hanging fender torn apart", "fender_FR", 1, 1, 2, 0.5f, true}}) {
        SetUp();
        RunUntilAtRest();
        springSoftness& net = Net(c.part);
        int held = net.sides[static_cast<size_t>(1 - c.end)];
        Push(net, net.sides[static_cast<size_t>(c.end)], {0, 0, -(net.offsetToEnable + 0.05f)});
        Run(2.0 / 60);
        ASSERT_TRUE(net.HangsOnTheCar()) << c.what;
        // Snagged where it is (its nodes held as they hang), and drawn out between two of them; the car itself
        // touches nothing.
        for (auto& body : net.rigids) body->SetKinematic(true);
        const float heldAt = Local(net, held).y;
        PullApart(net, c.node, c.other, c.move);
        Run(3.0 / 60);
        DrawnOut(net, c.what);
        EXPECT_TRUE(net.HangsOnTheCar()) << c.what << ": a moment drawn out, as a blow swings it, is not enough";
        Run(0.3);
        EXPECT_EQ(net.HangsOnTheCar(), !c.comesOff) << c.what;
        EXPECT_EQ(net.pulled, c.comesOff) << c.what;
        if (!c.comesOff) continue;
        EXPECT_EQ(FreeBodies(net), static_cast<int>(net.rigids.size())) << c.what << ": the held end lets go too";
        // The end it hung from drops to the ground, a hand's width or two under a bumper, once the net drawn out
        // this far has sprung back and settled (a second after it let go it may still be bouncing).
        Run(2.0);
        EXPECT_LT(Local(net, held).y, heldAt - 0.05f) << c.what << ": it falls to the ground";
    }
}

TEST_F(SpringSoftnessTest, ALooseNetSwingingFromItsHeldEndKeepsItsShapeRatherThanSaggingIntoACurl) {
    for (const char* part : {"frontBumper", "fender_FR"}) {
        SetUp();
        RunUntilAtRest();
        springSoftness& net = Net(part);
        net.keepOutOf = {};  // its own weight alone: the wing swings back against the door, which bends it too
        Push(net, net.sides[1], {0, 0, -(net.offsetToEnable + 0.05f)});
        Run(2.0 / 60);
        ASSERT_TRUE(net.HangsOnTheCar()) << part;
        std::vector<Vec3> loose, swung;
        for (int i = 0; i < net.cloth->NodeCount(); ++i) loose.push_back(Local(net, i));
        Run(1.0);
        for (int i = 0; i < net.cloth->NodeCount(); ++i) swung.push_back(Local(net, i));
        // How far a node lies off the shape it came loose in, turned and moved as the net hangs now.
        const Quat turn = BestFitTurn(loose, swung);
        const Vec3 from = Centre(loose), to = Centre(swung);
        float bent = 0, swingOfTheEnd = glm::distance(swung[static_cast<size_t>(net.sides[1])],
                                                      loose[static_cast<size_t>(net.sides[1])]);
        for (size_t i = 0; i < loose.size(); ++i)
            bent = std::max(bent, glm::distance(swung[i], turn * (loose[i] - from) + to));
        std::printf("%s: its end swung %.3f m, its nodes lie up to %.3f m off its shape\n", part, swingOfTheEnd, bent);
        EXPECT_GT(swingOfTheEnd, 0.1f) << part << ": it swings";
        EXPECT_LT(bent, 0.06f) << part << ": it sags and curls";
    }
}

TEST_F(SpringSoftnessTest, ALooseNetKeepsSheetSteelsLengthAsItSwings) {
    RunUntilAtRest();
    springSoftness& bumper = Net("frontBumper");
    ASSERT_GT(bumper.cloth->stretchLimit, 1);
    std::vector<float> atRest;
    for (auto& joint : bumper.allJoint) atRest.push_back(joint->minDistance);
    // The hit that frees the bumper drags its end out of the net: no spring takes that drawn-out length as its rest.
    Push(bumper, bumper.sides[0], {-0.1f, 0, -0.45f});
    Run(1.0 / 60);
    ASSERT_TRUE(bumper.nowSoftness);
    ASSERT_FALSE(bumper.pulled);
    float longestRest = 0, longestNow = 0;
    for (size_t i = 0; i < bumper.allJoint.size(); ++i) {
        engine::SpringJoint& joint = *bumper.allJoint[i];
        longestRest = std::max(longestRest, joint.minDistance / atRest[i]);
        float length = glm::distance(joint.ConnectedBody()->Owner().Position(), joint.Owner().Position());
        longestNow = std::max(longestNow, length / atRest[i]);
    }
    EXPECT_LE(longestRest, bumper.cloth->stretchLimit + 1e-4f);
    EXPECT_LT(longestNow, 1.1f) << "the loose end is drawn back in after the frame";

    // It goes on hanging from its held end, drawn out no further as it swings.
    Run(1.0);
    EXPECT_FALSE(bumper.pulled);
    for (size_t i = 0; i < bumper.allJoint.size(); ++i) {
        engine::SpringJoint& joint = *bumper.allJoint[i];
        float length = glm::distance(joint.ConnectedBody()->Owner().Position(), joint.Owner().Position());
        EXPECT_LT(length / atRest[i], 1.1f) << "spring " << i;
    }
}

TEST_F(SpringSoftnessTest, ALooseNetHangsUnstrainedAtAShapeItReallyHas) {
    struct Case {
        const char* part;
        int end;     ///< knocked past its threshold by `knock`, dragged out of the net as a blow drags it
        Vec3 knock;  ///< metres, in the part's frame
    };
    for (Case c : {Case{"frontBumper", 0, {-0.1f, 0, -0.45f}}, Case{"fender_FR", 1, {0, -0.1f, -0.6f}}}) {
        SetUp();
        RunUntilAtRest();
        springSoftness& net = Net(c.part);
        net.keepOutOf = {};  // its own weight alone: the cabin's wall would press on it too
        Push(net, net.sides[static_cast<size_t>(c.end)], c.knock);
        Run(2.0 / 60);
        ASSERT_TRUE(net.HangsOnTheCar()) << c.part;
        // Swung a second on stiff springs, each stands at its rest length: a spring left drawn out or squeezed is
        // one the others hold at odds with it, a strain that throws the net about and snaps it into folds.
        Run(1.0);
        float strained = 0;
        for (auto& joint : net.allJoint) {
            float length = glm::distance(joint->ConnectedBody()->Owner().Position(), joint->Owner().Position());
            strained = std::max(strained, std::abs(length / joint->minDistance - 1));
        }
        std::printf("%s: its springs strained up to %.3f of their rest lengths\n", c.part, strained);
        EXPECT_LT(strained, 0.02f) << c.part;
    }
}

TEST_F(SpringSoftnessTest, RepairPutsEveryNodeBackAndFreezesTheNetAtTheRepairedShape) {
    RunUntilAtRest();
    springSoftness& bumper = Net("frontBumper");
    springSoftness& fender = Net("fender_FR");
    Push(bumper, bumper.sides[1], {0, -0.1f, -0.5f});
    Push(fender, 2, {-1, 0, 0});
    Run(1.5);
    ASSERT_TRUE(bumper.nowSoftness && fender.pulled);
    CollisionManager::instance->repairAll();
    Run(1.0 / 60);
    for (springSoftness* net : {&bumper, &fender}) {
        const std::string& name = net->Owner().name;
        EXPECT_FALSE(net->nowSoftness || net->breaked || net->pulled || net->isWorking) << name;
        EXPECT_FALSE(net->sideLock[0] || net->sideLock[1] || net->offsetedSides[0] || net->offsetedSides[1]) << name;
        ASSERT_EQ(net->rigids.size(), net->cloth->controlPoints.size()) << name;
        EXPECT_EQ(FreeBodies(*net), 0) << name;
        for (auto& joint : net->allJoint) {
            float length = glm::distance(joint->ConnectedBody()->Owner().Position(), joint->Owner().Position());
            EXPECT_NEAR(joint->minDistance, length, 1e-4f) << name << ": every spring rests at the repaired shape";
        }
        EXPECT_FALSE(net->cloth->nodeController->ignoreColSoft) << name;
        for (int i = 0; i < net->cloth->NodeCount(); ++i)
            EXPECT_LT(glm::distance(Local(*net, i), net->cloth->initVertices[static_cast<size_t>(i)]), 1e-4f)
                << name << " node " << i;
    }
    // Whole again, it comes loose again as a new one would.
    Push(bumper, bumper.sides[0], {0, 0, -0.31f});
    Run(2.0 / 60);
    EXPECT_TRUE(bumper.nowSoftness);
    EXPECT_EQ(FreeBodies(bumper), static_cast<int>(bumper.rigids.size()) - 1);
}

TEST_F(SpringSoftnessTest, TheFastNetsSixNodesFollowTheirProxiesWhileItRunsHeldAtTheFirst) {
    RunUntilAtRest();
    springSoftness& bumper = Net("frontBumper");
    bumper.createFastConnections();
    ASSERT_EQ(bumper.fastJointsRigids.size(), 6u);
    EXPECT_EQ(bumper.fastJoints.size(), 22u);
    const int sources[6] = {0, 3, 6, 13, 10, 7};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(bumper.fastJointsConnectionsOriginal[i].Get(), bumper.cloth->controlPoints[sources[i]].Get());
        EXPECT_EQ(bumper.fastJointsConnections[i]->LocalPosition(),
                  bumper.fastJointsConnectionsOriginal[i]->LocalPosition());
        EXPECT_TRUE(bumper.fastJointsRigids[i]->IsKinematic()) << "frozen until it runs";
    }
    const Vec3 start = Local(bumper, 7);
    bumper.breaked = true;  // the fast net alone: its swing must not let the bumper's own net loose
    bumper.enableFastJoints();
    EXPECT_TRUE(bumper.fastJointsRigids[0]->IsKinematic()) << "held at its first proxy";
    EXPECT_EQ(FreeBodies(bumper), 0) << "the net's own bodies are not touched";
    Run(0.5);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bumper.fastJointsConnectionsOriginal[i]->LocalPosition(),
                  bumper.fastJointsConnections[i]->LocalPosition())
            << i;
    EXPECT_GT(glm::distance(Local(bumper, 7), start), 0.01f) << "the free proxies swing, and their nodes with them";
    bumper.disablaeFastJoints();
    for (const auto& body : bumper.fastJointsRigids) EXPECT_TRUE(body->IsKinematic());
    Vec3 stopped = Local(bumper, 7);
    Run(0.2);
    EXPECT_LT(glm::distance(Local(bumper, 7), stopped), 1e-4f);
}

TEST_F(SpringSoftnessTest, AWingSwungLooseIntoTheCabinMeetsTheShellInsteadOfPassingIntoTheFootwell) {
    RunUntilAtRest();
    springSoftness& wing = Net("fender_FR");
    ASSERT_TRUE(wing.keepOutOf);
    CabinRoom& room = *wing.keepOutOf;
    auto depthOf = [&](Vec3 world) {
        std::vector<float> depth;
        room.Depths(std::span(&world, 1), depth);
        return depth[0];
    };
    // Knocked loose at its front, it hangs from its rear end, by the door; then its free nodes are thrown back and in,
    // deep into the passenger's footwell.
    Push(wing, wing.sides[1], {0, 0, -(wing.offsetToEnable + 0.05f)});
    Run(2.0 / 60);
    ASSERT_TRUE(wing.HangsOnTheCar());
    const Vec3 backAndIn = car->TransformVector({-0.45f, 0, -0.9f});
    int thrownIn = 0;
    for (auto& body : wing.rigids)
        if (!body->IsKinematic()) {
            body->Owner().SetPosition(body->Owner().Position() + backAndIn);
            thrownIn += depthOf(body->Owner().Position()) > 0.05f;
        }
    ASSERT_GE(thrownIn, 3) << "the throw puts nodes into the room";
    Run(0.5);
    int drawnIn = 0;
    float deepest = 0;
    fastNode& drawn = *wing.cloth->nodeController;
    for (const Vec3& v : drawn.mesh->positions) {
        const float depth = depthOf(wing.Owner().TransformPoint(v));
        drawnIn += depth > 0;
        deepest = std::max(deepest, depth);
    }
    EXPECT_LT(deepest, 0.005f) << drawnIn << " vertices of the wing drawn inside the cabin";
}

TEST_F(SpringSoftnessTest, ASheetsBoundsHoldEveryVertexItDrawsHoweverItsNodesMoveAndTellARoomFarFromIt) {
    Run(0.1);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> scatter(-0.3f, 0.3f);
    for (const char* part : {"frontBumper", "fender_FR"})
        for (bool turning : {false, true}) {
            springSoftness& net = Net(part);
            fastNode& follower = *net.cloth->nodeController;
            follower.turnWithNet = turning;
            const std::vector<Vec3>& rest = net.cloth->initVertices;
            // Swung a quarter turn about a far corner, carried off, and each node bent on its own.
            const Quat swing = glm::angleAxis(1.4f, glm::normalize(Vec3(0.3f, 1, -0.2f)));
            std::vector<Vec3> now;
            for (const Vec3& node : rest)
                now.push_back(swing * (node - Vec3(1, 0, 0)) + Vec3(0.4f, -0.2f, 0.7f) +
                              Vec3(scatter(random), scatter(random), scatter(random)));
            for (const std::vector<Vec3>* nodes : {&rest, const_cast<const std::vector<Vec3>*>(&now)}) {
                Quat drawnTurn(1, 0, 0, 0), boundTurn(1, 0, 0, 0);
                std::vector<Vec3> drawn;
                follower.VerticesFor(*nodes, drawn, drawnTurn);
                Vec3 low, high;
                follower.SheetBounds(*nodes, boundTurn, low, high);
                Vec3 drawnLow(INFINITY), drawnHigh(-INFINITY);
                for (const Vec3& v : drawn) {
                    drawnLow = glm::min(drawnLow, v);
                    drawnHigh = glm::max(drawnHigh, v);
                }
                SCOPED_TRACE(std::string(part) + (turning ? " turning" : "") + (nodes == &rest ? " at rest" : " bent"));
                EXPECT_TRUE(glm::all(glm::lessThanEqual(low, drawnLow)) &&
                            glm::all(glm::lessThanEqual(drawnHigh, high)));
                // Not everything: the box stands round the sheet, a little wider where each node strays on its own.
                const Vec3 spare = glm::max(drawnLow - low, high - drawnHigh);
                EXPECT_LT(std::max({spare.x, spare.y, spare.z}), nodes == &rest ? 0.35f : 0.6f);
                EXPECT_EQ(boundTurn, drawnTurn);
            }
        }
    // The front bumper at rest lies far ahead of the cabin's room; a wing's sheet by the door reaches it.
    springSoftness& bumper = Net("frontBumper");
    CabinRoom& room = *Net("fender_FR").keepOutOf;
    Vec3 low, high;
    Quat turn(1, 0, 0, 0);
    bumper.cloth->nodeController->SheetBounds(bumper.cloth->initVertices, turn, low, high);
    EXPECT_FALSE(room.MayReach(low, high, bumper.Owner().LocalToWorld(), 0.01f));
    const Vec3 footwell = room.shell->Owner().TransformPoint(0.5f * (room.Shapes()[0].low + room.Shapes()[0].high));
    const Vec3 there = bumper.Owner().InverseTransformPoint(footwell);
    EXPECT_TRUE(room.MayReach(there - Vec3(0.01f), there + Vec3(0.01f), bumper.Owner().LocalToWorld(), 0.01f));
}

TEST_F(SpringSoftnessTest, AWingSwungRoundByHalfATurnIsKeptOutOfTheCabinAsItIsDrawn) {
    RunUntilAtRest();
    springSoftness& wing = Net("fender_FR");
    CabinRoom& room = *wing.keepOutOf;
    fastNode& follower = *wing.cloth->nodeController;
    Push(wing, wing.sides[1], {0, 0, -(wing.offsetToEnable + 0.05f)});
    Run(2.0 / 60);
    ASSERT_TRUE(wing.HangsOnTheCar());
    // Held still by the test, and by no room for now: the wing is swung back about its held end, past the door's
    // front edge and round, a twelfth of the half turn at each frame, so that the drawn sheet turns with it.
    for (auto& body : wing.rigids) body->SetKinematic(true);
    const Ref<CabinRoom> keptOut = wing.keepOutOf;
    wing.keepOutOf = {};
    const Vec3 pivot = wing.cloth->controlPoints[static_cast<size_t>(wing.sides[0])]->Position();
    const Vec3 up = car->TransformVector({0, 1, 0});
    std::vector<Vec3> start;
    for (const auto& node : wing.cloth->controlPoints) start.push_back(node->Position());
    for (int step = 1; step <= 12; ++step) {
        const Quat swing = glm::angleAxis(glm::pi<float>() * static_cast<float>(step) / 12, up);
        for (size_t i = 0; i < start.size(); ++i)
            wing.cloth->controlPoints[i]->SetPosition(pivot + swing * (start[i] - pivot));
        Run(1.0 / 60);
    }
    std::vector<Vec3> nodes;
    for (int i = 0; i < wing.cloth->NodeCount(); ++i) nodes.push_back(Local(wing, i));
    auto deepest = [&](const std::vector<Vec3>& sheet) {
        std::vector<Vec3> world;
        for (const Vec3& v : sheet) world.push_back(wing.Owner().TransformPoint(v));
        std::vector<float> depths;
        room.Depths(world, depths);
        return depths.empty() ? 0.0f : *std::max_element(depths.begin(), depths.end());
    };
    wing.keepOutOf = keptOut;
    ASSERT_GT(deepest(follower.mesh->positions), 0.05f) << "the swing draws the wing into the room";
    // The turn is found by a search from where it starts: from rest it lands elsewhere than the drawn sheet did.
    Quat fromRest(1, 0, 0, 0);
    std::vector<Vec3> other;
    follower.VerticesFor(nodes, other, fromRest);
    float apart = 0;
    for (size_t v = 0; v < other.size(); ++v)
        apart = std::max(apart, glm::distance(other[v], follower.mesh->positions[v]));
    std::printf("a search from rest draws the sheet up to %.3f m from where it is drawn\n", apart);

    std::vector<Vec3> moves;
    ASSERT_TRUE(room.NodesOut(follower, nodes, CabinRoom::kSheetClearance, moves));
    for (size_t i = 0; i < moves.size(); ++i)
        wing.cloth->controlPoints[i]->SetPosition(wing.cloth->controlPoints[i]->Position() + moves[i]);
    Run(1.0 / 60);
    EXPECT_LT(deepest(follower.mesh->positions), 0.002f) << "the sheet kept out is the one drawn";
}

TEST_F(SpringSoftnessTest, AWingsHeldEndThatTheCabinComesToIsPushedOutWithTheRestOfTheWing) {
    RunUntilAtRest();
    springSoftness& wing = Net("fender_FR");
    CabinRoom& room = *wing.keepOutOf;
    Push(wing, wing.sides[1], {0, 0, -(wing.offsetToEnable + 0.05f)});
    Run(2.0 / 60);
    ASSERT_TRUE(wing.HangsOnTheCar());
    // The shell crushed back round the held end brings the room to it: here the end is put a few centimetres inside
    // the nearest box, as the room would stand round it.
    RigidBody& held = *wing.rigids[static_cast<size_t>(wing.sides[0])];
    ASSERT_TRUE(held.IsKinematic());
    const Transform& shell = room.shell->Owner();
    const TrimBoxes::Shape& box = room.Shapes()[0];
    const Vec3 end = shell.InverseTransformPoint(held.Owner().Position());
    held.Owner().SetPosition(shell.TransformPoint(glm::clamp(end, box.low + 0.04f, box.high - 0.04f)));
    std::vector<float> depth;
    const Vec3 at = held.Owner().Position();
    room.Depths(std::span(&at, 1), depth);
    ASSERT_GT(depth[0], 0.03f);
    Run(0.3);
    float deepest = 0;
    fastNode& drawn = *wing.cloth->nodeController;
    std::vector<Vec3> world;
    for (const Vec3& v : drawn.mesh->positions) world.push_back(wing.Owner().TransformPoint(v));
    room.Depths(world, depth);
    for (float d : depth) deepest = std::max(deepest, d);
    EXPECT_LT(deepest, 0.005f) << "the wing is drawn clear of the room, its held end with it";
    EXPECT_TRUE(held.IsKinematic()) << "and it still hangs by that end";
}

TEST_F(SpringSoftnessTest, NodesHeldWhereTheyAreLeaveTheRestOfTheirVerticesToTheFreeNodes) {
    RunUntilAtRest();
    springSoftness& wing = Net("fender_FR");
    CabinRoom& room = *wing.keepOutOf;
    fastNode& follower = *wing.cloth->nodeController;
    ASSERT_FALSE(follower.turnWithNet);
    // The whole wing set with its front end in the middle of the room, and held there by every other node.
    const Transform& shell = room.shell->Owner();
    const TrimBoxes::Shape& box = room.Shapes()[0];
    const size_t free = static_cast<size_t>(wing.sides[1]);
    const Vec3 end = wing.Owner().TransformPoint(wing.cloth->initVertices[free]);
    const Vec3 inside = shell.TransformPoint(0.5f * (box.low + box.high));
    const Vec3 shift = wing.Owner().InverseTransformVector(inside - end);
    std::vector<Vec3> nodes;
    for (const Vec3& node : wing.cloth->initVertices) nodes.push_back(node + shift);
    std::vector<uint8_t> held(nodes.size(), 1);
    held[free] = 0;
    auto inRoom = [&](const std::vector<Vec3>& at, float deeperThan) {
        std::vector<Vec3> sheet;
        Quat turn(1, 0, 0, 0);
        follower.VerticesFor(at, sheet, turn);
        for (Vec3& v : sheet) v = wing.Owner().TransformPoint(v);
        std::vector<float> depths;
        room.Depths(sheet, depths);
        return static_cast<int>(std::count_if(depths.begin(), depths.end(), [&](float d) { return d > deeperThan; }));
    };
    ASSERT_GT(inRoom(nodes, 0.01f), 0);
    std::vector<Vec3> moves;
    ASSERT_TRUE(room.NodesOut(follower, nodes, CabinRoom::kSheetClearance, moves, held));
    for (size_t i = 0; i < moves.size(); ++i)
        if (i != free) {
            EXPECT_EQ(moves[i], Vec3(0)) << "held node " << i << " stays";
        }
    // One round's moves take every vertex clear, but those held at more than three quarters of their weight.
    std::vector<Vec3> after = nodes;
    for (size_t i = 0; i < after.size(); ++i) after[i] += wing.Owner().InverseTransformVector(moves[i]);
    const VertexWeights& weights = follower.Weights();
    std::vector<Vec3> sheet;
    Quat turn(1, 0, 0, 0);
    follower.VerticesFor(after, sheet, turn);
    std::vector<Vec3> world;
    for (const Vec3& v : sheet) world.push_back(wing.Owner().TransformPoint(v));
    std::vector<Vec3> still;
    room.PushOut(world, CabinRoom::kSheetClearance - 0.001f, still);
    int left = 0, mostlyHeld = 0;
    for (int v = 0; v < weights.VertexCount(); ++v) {
        float all = 0, onHeld = 0;
        for (int e = weights.first[static_cast<size_t>(v)];
             e < weights.first[static_cast<size_t>(v)] + weights.count[static_cast<size_t>(v)]; ++e) {
            all += weights.weight[static_cast<size_t>(e)];
            if (held[static_cast<size_t>(weights.node[static_cast<size_t>(e)])])
                onHeld += weights.weight[static_cast<size_t>(e)];
        }
        if (onHeld > 0.75f * all) {
            ++mostlyHeld;
            continue;
        }
        left += still[static_cast<size_t>(v)] != Vec3(0);
    }
    std::printf("%d vertices held at over three quarters of their weight, %d not\n", mostlyHeld,
                weights.VertexCount() - mostlyHeld);
    EXPECT_EQ(left, 0);
}
