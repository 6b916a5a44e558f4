// The cheap dents of bots: each impact moves the nodes within its radius a fixed depth along it, the mesh follows,
// contacts are queued one impact per point for the next frame, and the repair puts everything back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_triangles.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/softbody/simple/soft_deformation.h"
#include "game/softbody/skin/fast_node.h"
#include "support/engine_test.h"
#include "support/small_bot.h"

using engine::Vec3;

namespace {

// Metres. The smallest depth expected below, 0.005, is 500 times this, so a missing dent cannot
// pass as rounding.
constexpr float kClose = 1e-5f;

/// Nodes along +x from the impact point (0, 1, 0) at these distances, metres.
const std::vector<float> kDistances = {0, 0.05f, 0.1f, 0.5f, 1, 1.5f};

// The bot stands unturned at the origin with its nodes in a row at y 1, z 0, so a node's world z
// is directly the depth of its dent. What the damage event reports is kept in heard, in order.
class SoftDeformationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<Vec3> at;
        for (float d : kDistances) at.emplace_back(d, 1, 0);
        bot = testing_support::MakeSmallBot(at);
        // The nodes are gathered in the first frame rather than at creation, so a strike has to
        // wait until it has run.
        Frames(1, 1.0 / 60);
        bot.dents->OnGetDamage.Add(this, [this](const DamageData& d) { heard.push_back(d); });
    }
    /// An impact at (0, 1, 0) on a surface facing -z, struck along +z.
    static DamageData Strike(float speed) {
        return DamageData{.DamagePoint = {0, 1, 0}, .DamageForce = {0, 0, speed}, .Normal = {0, 0, 1}};
    }
    /// How far each node has moved along +z.
    std::vector<float> Depths() const {
        // Holds only for strikes along z on the unturned bot, whose nodes all start at z 0.
        std::vector<float> depths;
        for (size_t i = 0; i < bot.nodes.size(); ++i) depths.push_back(bot.NodeAt(i).z);
        return depths;
    }

    testing_support::SmallBot bot;
    std::vector<DamageData> heard;
};

}  // namespace

TEST_F(SoftDeformationTest, NodesWithinTheImpactRadiusMoveTheSameDepthAlongTheImpact) {
    struct Case {
        const char* what;
        float speed;
        std::vector<float> depths;  ///< per node of kDistances
    };
    // The cases fit a radius equal to the speed held between 0.1 and 1, and a depth of speed times
    // radius capped at 0.1. At 0.7 m/s that is 0.7 x 0.7 = 0.49, cut to 0.1, and the node at 0.5 m
    // moves while the one at 1 m stays. At 30 m/s the node at exactly 1 m stays too.
    const Case cases[] = {
        // Radius 0.1 (the least), depth 0.05 x 0.1: a node exactly at the radius stays.
        {"a brush at 0.05 m/s", 0.05f, {0.005f, 0.005f, 0, 0, 0, 0}},
        // Radius 1 (the widest), depth 0.1 (the deepest), the same for every node inside.
        {"a ram at 30 m/s", 30, {0.1f, 0.1f, 0.1f, 0.1f, 0, 0}},
        // Radius 0.7, depth at most 0.1.
        {"a nudge at 0.7 m/s", 0.7f, {0.1f, 0.1f, 0.1f, 0.1f, 0, 0}},
    };
    for (const Case& c : cases) {
        // Dents add up, so without this each case would start from the depths left by the one
        // before. The list is cleared as well, for the count of one below.
        bot.dents->Repair(false);
        heard.clear();
        bot.dents->SetDamage(Strike(c.speed));
        std::vector<float> depths = Depths();
        for (size_t i = 0; i < depths.size(); ++i)
            EXPECT_NEAR(depths[i], c.depths[i], kClose) << c.what << ", node " << kDistances[i] << " m away";
        EXPECT_EQ(heard.size(), 1u) << c.what;
    }
}

TEST_F(SoftDeformationTest, DentsAddUpUntilTheRepair) {
    bot.dents->SetDamage(Strike(30));
    bot.dents->SetDamage(Strike(30));
    // Two capped dents of 0.1 m each.
    EXPECT_NEAR(bot.NodeAt(0).z, 0.2f, kClose) << "each impact starts from where the nodes are";
    bot.dents->Repair(false);
    // Compared exactly: the nodes return to their remembered rest places, with no rounding left
    // over from the dents.
    for (size_t i = 0; i < kDistances.size(); ++i) EXPECT_EQ(bot.NodeAt(i), Vec3(kDistances[i], 1, 0));
}

TEST_F(SoftDeformationTest, AnImpactThatLeavesTheSurfaceDentsNothingButIsStillHeard) {
    // The force points against the impact's normal, so their dot product is -30, where the strikes
    // that dent have a positive one.
    DamageData leaving = Strike(-30);
    bot.dents->SetDamage(leaving);
    for (float depth : Depths()) EXPECT_EQ(depth, 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].DamageForce, leaving.DamageForce);
}

TEST_F(SoftDeformationTest, TheDentFollowsTheImpactInTheWorldHoweverTheCarIsTurned) {
    // Only the turned car is wanted here. From this line on the fixture's bot is gone, so neither
    // it nor Depths() may be used.
    engine::Destroy(*bot.root);
    Frames(1, 1.0 / 60);
    const Vec3 carAt{40, 0, -25};
    const engine::Quat turned = engine::FromEuler({0, 120, 10});
    // The first node sits at the car's origin, which is also the impact point. The second is 3 m
    // off, beyond the widest radius of 1 m.
    testing_support::SmallBot turnedBot = testing_support::MakeSmallBot({{0, 0, 0}, {3, 0, 0}}, carAt, turned);
    Frames(1, 1.0 / 60);
    const Vec3 strikeAlong = engine::Normalised(Vec3{1, -0.5f, 2});
    turnedBot.dents->SetDamage(
        DamageData{.DamagePoint = carAt, .DamageForce = strikeAlong * 20.0f, .Normal = strikeAlong});
    // At 20 m/s the depth is the full 0.1 m, along the world direction of the strike and not the
    // car's own axes. The tolerance is wider than kClose because floats near 40 are about 4e-6
    // apart and the rotation adds rounding.
    EXPECT_LT(glm::distance(turnedBot.NodeAt(0), carAt + strikeAlong * 0.1f), 1e-4f);
    EXPECT_LT(glm::distance(turnedBot.NodeAt(1), turnedBot.root->TransformPoint({3, 0, 0})), 1e-4f) << "out of reach";
}

TEST_F(SoftDeformationTest, TheMeshFollowsTheDentedNodesAndTheFullRepairPutsItBack) {
    ASSERT_NE(bot.body->mesh, nullptr);
    EXPECT_EQ(bot.body->LargestShift(), 0);
    bot.dents->SetDamage(Strike(30));
    // The mesh catches up with its nodes in a frame, not inside SetDamage. The full repair below
    // needs no such frame: its result is read at once.
    Frames(1, 1.0 / 60);
    EXPECT_GT(bot.body->LargestShift(), 0.01f);
    bot.dents->Repair(true);
    EXPECT_EQ(bot.body->LargestShift(), 0);
}

TEST_F(SoftDeformationTest, ADentedPanelIsShadedAnewWhenItIsNextDrawnAndNotBefore) {
    bot.body->shouldUpdNormals = true;
    engine::Mesh& mesh = *bot.body->mesh;
    // A copy, because the mesh's own normals are rewritten in place later in the test.
    const std::vector<Vec3> flat = mesh.normals;
    // Struck down onto the plate: the nodes over its middle, and the middle with them, go down.
    bot.dents->SetDamage(DamageData{.DamagePoint = {0, 1, 0}, .DamageForce = {0, -20, 0}, .Normal = {0, -1, 0}});
    Frames(2, 1.0 / 60);
    ASSERT_GT(bot.body->LargestShift(), 0.01f) << "the mesh follows the dent";
    EXPECT_EQ(mesh.normals, flat) << "nobody has drawn it yet: its shading waits";
    // Read before DrawnMesh(), which does the waiting shading and raises the version.
    const uint64_t before = mesh.Version();
    bot.body->Owner().Get<engine::MeshRenderer>()->DrawnMesh();
    // The expected normals are worked out from the bent positions, so shading taken from the flat
    // plate would not match.
    EXPECT_EQ(mesh.normals, engine::SmoothNormals(mesh)) << "about to be drawn, it is shaded as it is bent";
    EXPECT_NE(mesh.normals, flat);
    EXPECT_GT(mesh.Version(), before) << "and sent to be drawn again";
}

TEST_F(SoftDeformationTest, StrengthIsKeptBetweenOneTenthAndOneMetre) {
    // A value above the range, one below, one inside and a negative. The last goes to the least
    // strength: -2 is not taken by its size, which would give 1.
    const std::pair<float, float> cases[] = {{5, 1}, {0, 0.1f}, {0.4f, 0.4f}, {-2, 0.1f}};
    for (auto [set, kept] : cases) {
        bot.dents->SetDeformationStrength(set);
        EXPECT_EQ(bot.dents->_deformationStrength, kept) << set;
    }
}

TEST_F(SoftDeformationTest, ASecondInitialisationChangesNothing) {
    // The dent comes first so that taking the rest shape again would show: node 0 would then be
    // remembered at z 0.1 instead of 0. Gathering the nodes twice would show as 12 instead of 6.
    bot.dents->SetDamage(Strike(30));
    bot.dents->InitializeDeformationData();
    EXPECT_EQ(bot.dents->allControlPoints.size(), kDistances.size());
    EXPECT_EQ(bot.dents->StartPosition(0), Vec3(0, 1, 0)) << "the rest shape is the one taken first";
}

TEST_F(SoftDeformationTest, AnImpactThatIsNotANumberDentsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bot.dents->SetDamage(DamageData{.DamagePoint = {0, 1, 0}, .DamageForce = {nan, 0, nan}, .Normal = {0, 0, 1}});
    // A node that took the bad number would fail here, since NaN equals nothing, itself included.
    for (size_t i = 0; i < kDistances.size(); ++i) EXPECT_EQ(bot.NodeAt(i), Vec3(kDistances[i], 1, 0));
    EXPECT_EQ(heard.size(), 1u);
}

namespace {

class NodeSetTest : public testing_support::EngineTest {
protected:
    // Keeps just the lines that name SoftDeformation, so the tests can compare the whole list
    // exactly, whatever else has warned.
    std::vector<std::string> Warnings() {
        std::vector<std::string> found;
        for (const std::string& line : testing_support::WarningLines())
            if (line.find("SoftDeformation") != std::string::npos) found.push_back(line);
        return found;
    }
};

}  // namespace

TEST_F(NodeSetTest, FollowersWithoutNodesOrWithAGapAreSkippedWithAWarning) {
    testing_support::SmallBot bot = testing_support::MakeSmallBot({{0, 0, 0}, {1, 0, 0}});
    engine::Object& bare = engine::NewObject("door", bot.root);
    fastNode& empty = bare.Add<fastNode>([](fastNode& f) { f.mob = true; });
    engine::Object& gapped = engine::NewObject("hood", bot.root);
    engine::Object& kept = engine::NewObject("controlPoint0", &gapped);
    // The node list is given by hand so that it can have a null at index 1.
    fastNode& withGap = gapped.Add<fastNode>([&](fastNode& f) {
        f.mob = true;
        f.noAttachFromChildren = true;
        f.controlPoints = {&kept, nullptr};
    });
    // Has to be set before the first frame, when the nodes are gathered. The null follower in the
    // list is passed over without a warning of its own: just two are expected.
    bot.dents->_fastNode = {&empty, nullptr, bot.body, &withGap};
    Frames(1, 1.0 / 60);
    // A follower with a gap is left out whole. The hood's first node is valid, yet it is not
    // counted, or there would be 3.
    EXPECT_EQ(bot.dents->allControlPoints.size(), 2u) << "only the body's nodes";
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "SoftDeformation: Node door has no control points or control points array is empty",
                              "SoftDeformation: ControlPoint 1 is null in node hood"}));
}

TEST_F(NodeSetTest, WithNoNodesAtAllImpactsAreIgnored) {
    engine::Object& car = engine::NewObject("enemy");
    SoftDeformation& dents = car.Add<SoftDeformation>();
    int heard = 0;
    dents.OnGetDamage.Add(this, [&](const DamageData&) { ++heard; });
    Frames(1, 1.0 / 60);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"SoftDeformation: No valid control points found!"});
    dents.SetDamage(DamageData{.DamageForce = {0, 0, 30}, .Normal = {0, 0, 1}});
    // Unlike an impact that leaves the surface or is not a number, this one does not even reach
    // the listeners.
    EXPECT_EQ(heard, 0);
}

namespace {

/// Notes each contact's points, and can repair the dents the moment the contact comes in, before its frame.
class ContactNotes : public engine::Component {
public:
    std::vector<engine::ContactPoint> points;
    engine::Vec3 relativeVelocity{0};
    int repairOnContact = -1;  ///< -1: no repair; 0: repair the nodes; 1: the followers too

private:
    void OnContactEnter(const engine::Contact& contact) override {
        // Only the first contact is noted. A later one, from a bounce, would replace the points
        // that the heard impacts are compared with.
        if (!points.empty()) return;
        points = contact.points;
        relativeVelocity = contact.relativeVelocity;
        if (repairOnContact >= 0) Owner().Get<SoftDeformation>()->Repair(repairOnContact == 1);
    }
};

/// The bot as a falling box over a static floor: its landing is one contact of several points.
class ContactTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One test calls SetUp a second time on the same fixture, so what the first landing left
        // must go.
        heard.clear();
        floor = &engine::NewObject("floor");
        // The floor is 1 m thick, so this puts its top at y 0.
        floor->SetPosition({0, -0.5f, 0});
        floor->Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({20, 1, 20}); });
        // Nodes on the underside, where it lands.
        bot = testing_support::MakeSmallBot({{-0.9f, -0.5f, -0.9f}, {0.9f, -0.5f, 0.9f}, {0, 0.5f, 0}}, {0, 0.7f, 0});
        // The box is 1 m high about y 0.7, so its underside starts 0.2 m above the floor.
        bot.root->Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({2, 1, 2}); });
        body = &bot.root->Add<engine::RigidBody>([](engine::RigidBody& b) { b.SetMass(800); });
        notes = &bot.root->Add<ContactNotes>();
        bot.dents->OnGetDamage.Add(this, [this](const DamageData& d) { heard.push_back(d); });
        Frames(1, 1.0 / 60);
        body->SetVelocity({0, -9, 0});
    }
    /// Frames until the landing's impacts have been heard.
    void Land() {
        // Gives up after 60 frames, one second, so a landing that never comes ends in a failed
        // check and not in an endless loop.
        for (int i = 0; i < 60 && heard.empty(); ++i) Frames(1, 1.0 / 60);
    }

    engine::Object* floor = nullptr;
    testing_support::SmallBot bot;
    engine::RigidBody* body = nullptr;
    ContactNotes* notes = nullptr;
    std::vector<DamageData> heard;
};

}  // namespace

TEST_F(ContactTest, EachContactPointIsAnImpactOfItsOwnAppliedInTheFrameAfterTheContact) {
    Land();
    ASSERT_GE(notes->points.size(), 3u) << "a box lands on its face";
    ASSERT_EQ(heard.size(), notes->points.size());
    EXPECT_EQ(bot.dents->Waiting(), 0u);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].DamagePoint, notes->points[i].point) << "in the order of the points";
        EXPECT_EQ(heard[i].Normal, notes->points[i].normal);
        EXPECT_EQ(heard[i].DamageForce, notes->relativeVelocity);
        EXPECT_FALSE(heard[i].fromStayCollision);
        EXPECT_EQ(heard[i].damageFactor, 1);
        EXPECT_EQ(heard[i].DamagedObjectRoot.Get(), floor) << "who it hit";
    }
    EXPECT_GT(glm::length(notes->relativeVelocity), 5);
    EXPECT_GT(bot.root->InverseTransformPoint(bot.NodeAt(0)).y, -0.5f + 0.05f) << "the underside is pushed in";
    // This node is 1 m above the face that lands, and a node exactly at the widest radius does not
    // move.
    EXPECT_EQ(bot.root->InverseTransformPoint(bot.NodeAt(2)).y, 0.5f) << "the roof is out of reach";
}

TEST_F(ContactTest, ARepairOfTheNodesKeepsTheImpactsWaitingAndAFullRepairDropsThem) {
    notes->repairOnContact = 0;
    Land();
    EXPECT_FALSE(heard.empty()) << "the waiting impacts still came";

    // Builds a new floor and bot, and notes then points to the new component, so the repair has to
    // be chosen after this call.
    SetUp();
    notes->repairOnContact = 1;
    // Waits for the contact itself and not through Land(), because here no impact should ever be
    // heard.
    for (int i = 0; i < 60 && notes->points.empty(); ++i) Frames(1, 1.0 / 60);
    ASSERT_FALSE(notes->points.empty());
    // Impacts are applied in the frame after their contact, so two frames give a kept one time to
    // show.
    Frames(2, 1.0 / 60);
    EXPECT_TRUE(heard.empty()) << "dropped with the full repair";
}
