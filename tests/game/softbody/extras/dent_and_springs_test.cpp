/*
 * Checks the arithmetic behind dents and mass-spring bodies on inputs small enough to work out by
 * hand. The noise, the bell weight and the dent job are called directly, without a scene.
 * partDamage runs on a flat plate whose renderer and collider start from one mesh, which shows
 * which of the two a given kind of damage changes. softBody is stepped by calling sim on two nodes
 * joined by one beam, so that the order of gravity, movement and spring force within a step can be
 * read from the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/damage/props/damage_calculation.h"
#include "game/softbody/extras/part_damage.h"
#include "game/softbody/extras/soft_body.h"
#include "support/engine_test.h"

using namespace engine;

TEST(DentNoise, TheNoiseIsZeroOnTheLatticeSmoothBetweenAndItsTableAPermutation) {
    // Sorting a copy and comparing it with 0 to 255 proves that no value is missing or repeated.
    // It says nothing about the order, so the first and last entries are checked separately.
    std::vector<int> sorted(std::begin(DamageCalculation::Perm), std::end(DamageCalculation::Perm));
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(256);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    EXPECT_EQ(DamageCalculation::Perm[0], 151);
    EXPECT_EQ(DamageCalculation::Perm[255], 180);
    // Whole numbers are lattice points, where the noise must vanish. The inputs include negative
    // ones, the table's last index 255, and 1e9, far beyond the table's length.
    for (float x : {0.0f, 3.0f, -7.0f, 255.0f, 1e9f})
        for (float y : {0.0f, 12.0f, -1.0f}) EXPECT_EQ(DamageCalculation::PerlinNoise(x, y), 0) << x << " " << y;
    EXPECT_EQ(DamageCalculation::PerlinNoise(INFINITY, 0.5f), 0) << "no number, no roughening";
    EXPECT_EQ(DamageCalculation::PerlinNoise(0.5f, NAN), 0);
    float largest = 0;
    for (int i = 0; i < 400; ++i) {
        // The uneven steps land mostly between lattice points, up to about x = 69 and y = 36.
        float n = DamageCalculation::PerlinNoise(i * 0.173f, i * 0.091f);
        largest = std::max(largest, std::fabs(n));
        EXPECT_LE(std::fabs(n), 1.0f);
        // A step of 0.0001 may change the noise by no more than 0.001, which a jump at a cell
        // border would break.
        EXPECT_NEAR(DamageCalculation::PerlinNoise(i * 0.173f + 1e-4f, i * 0.091f), n, 1e-3f) << "smooth";
    }
    // Keeps a function that returns nearly zero everywhere from passing the bounds above.
    EXPECT_GT(largest, 0.3f);
    EXPECT_EQ(DamageCalculation::Fade(0), 0);
    EXPECT_EQ(DamageCalculation::Fade(1), 1);
    EXPECT_EQ(DamageCalculation::Fade(0.5f), 0.5f);
    struct Case {
        int hash;
        float expected;
    };
    for (Case c : {Case{0, 3}, Case{1, 1}, Case{2, 1}, Case{3, -3}})  // at (1, 2)
        EXPECT_EQ(DamageCalculation::Grad(c.hash, 1, 2), c.expected) << c.hash;
}

TEST(DentNoise, TheDentsBellIsFullAtThePointAndNothingAtItsRadius) {
    EXPECT_EQ(DamageCalculation::Weight(Vec3(0), Vec3(0), 0.5f), 1);
    // At a distance equal to the radius the weight is still about 0.607; at 0.51 it is cut to 0.
    EXPECT_EQ(DamageCalculation::Weight(Vec3(0), {0.5f, 0, 0}, 0.5f), std::exp(-0.5f));
    EXPECT_EQ(DamageCalculation::Weight(Vec3(0), {0.51f, 0, 0}, 0.5f), 0);
    const std::vector<Vec3> vertices = {{0, 0, 0}, {0.1f, 0, 0}};
    std::vector<Vec3> out(2);
    // The job writes its results into `out`, which therefore needs as many elements as `vertices`
    // before Run. At the point itself the weight is 1, so the shift is radius 0.1 times speed 0.1,
    // or 0.01 along the normal, which points down.
    DamageCalculation job{.OriginalVerties = vertices,
                          .NewVerties = out,
                          .impactVelocity = 0.1f,
                          .deformationStrength = 1,
                          .maxRadius = 2,
                          .normal = {0, -1, 0},
                          .collider = true};
    EXPECT_FLOAT_EQ(job.DentRadius(), 0.1f) << "raised to the least radius";
    job.Run();
    EXPECT_FLOAT_EQ(out[0].y, -0.01f) << "radius times speed, all of it at the point";
    EXPECT_EQ(out[1], vertices[1]) << "at the radius: no dent";
}

namespace {

class PartDent : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::Register("dents", [](Scene&) {});
        Scenes::Start("dents");
    }
    // A flat 1 m square of 5 by 5 vertices stored row by row, so vertex (x, z) has index z * 5 +
    // x. Index 12 is the centre, at (0.5, 0, 0.5).
    Object& Plate() {
        Object& plate = NewObject("plate");
        auto mesh = std::make_shared<Mesh>();
        for (int z = 0; z < 5; ++z)
            for (int x = 0; x < 5; ++x) mesh->positions.push_back({x * 0.25f, 0, z * 0.25f});
        // The loop ends at i = 18, so the largest index used is 23 of 25 vertices. Every triangle
        // becomes a submesh of its own.
        for (uint32_t i = 0; i + 6 < 25; ++i) mesh->subMeshes.push_back({i, i + 5, i + 1});
        mesh->MarkChanged();
        plate.Add<MeshRenderer>([&](MeshRenderer& r) { r.mesh = mesh; });
        plate.Add<MeshCollider>([&](MeshCollider& c) { c.SetMesh(mesh); });
        return plate;
    }
};

}  // namespace

TEST_F(PartDent, ACollisionDentsTheColliderAsIfNoFasterThanItsClamp) {
    Object& plate = Plate();
    partDamage& dent = plate.Add<partDamage>();
    // partDamage is read only after a frame has run, which gives it the chance to set itself up
    // from the plate.
    Frames(1, 0.02);
    EXPECT_EQ(dent.multiplierMagnitude, -0.5f);
    // A copy by value, so that a change to the drawn mesh would show in the comparison below.
    std::vector<Vec3> drawn = plate.Get<MeshRenderer>()->mesh->positions;
    Contact hit;
    // Twice the 30 m/s clamp: -60 counts as -30, and the range 0 to 30 maps to 0 to -0.5, so the
    // centre vertex rises by 0.5 m.
    hit.relativeVelocity = {0, -60, 0};
    hit.points.push_back({.point = {0.5f, 0, 0.5f}});
    dent.deform(hit);
    const Vec3 centre = dent.vertices[12];
    EXPECT_NEAR(glm::distance(centre, Vec3(0.5f, 0.5f, 0.5f)), 0, 1e-6f) << "0.5 m against the impact, as at 30 m/s";
    EXPECT_EQ(plate.Get<MeshCollider>()->SharedMesh()->positions, dent.vertices);
    EXPECT_EQ(plate.Get<MeshRenderer>()->mesh->positions, drawn) << "the drawn mesh is left alone";
    // A zero vector has no direction to scale, and must come back as zero instead of NaN.
    EXPECT_EQ(partDamage::RemapVector3(Vec3(0), 0, 30, 0, -0.5f), Vec3(0));
}

TEST_F(PartDent, TheWholeCrumpleMovesEveryVertexByItsDepthAndASecondAssignIsRefused) {
    Object& plate = Plate();
    partDamage& dent = plate.Add<partDamage>();
    Frames(1, 0.02);
    dent.clickWholeDamage();
    const auto& crumpled = plate.Get<MeshRenderer>()->mesh->positions;
    EXPECT_EQ(crumpled[0], dent.originalVertices[0]) << "the wave has no direction at the origin";
    // Starts at 1 because vertex 0 lies at the origin and stays put; the others all move 0.05 m,
    // whatever their direction.
    for (size_t i = 1; i < crumpled.size(); ++i)
        EXPECT_NEAR(glm::distance(crumpled[i], dent.originalVertices[i]), 0.05f, 1e-6f) << i;
    dent.assignModel();
    EXPECT_EQ(plate.Get<MeshRenderer>()->mesh->positions, crumpled) << "its own copy stays";
}

namespace {

class MassSpring : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scenes::Register("springs", [](Scene&) {});
        Scenes::Start("springs");
    }
    // Nodes, masses, velocities, beams and distances are parallel lists indexed by node. The beam
    // is listed once, under node 0, with its rest length at the same place in `distances`; node 1
    // has empty entries, yet the spring acts on both ends.
    softBody& Pair(Vec3 a, Vec3 b, float rest, float stiffness) {
        Object& host = NewObject("soft body");
        Object& first = NewObject("n0", &host);
        Object& second = NewObject("n1", &host);
        first.SetPosition(a);
        second.SetPosition(b);
        return host.Add<softBody>([&](softBody& s) {
            s.nodes = {&first, &second};
            s.mass = {2, 1};
            s.velocity = {Vec3(0), Vec3(0)};
            s.stiffness = stiffness;
            s.beams = {bm{{1}}, bm{}};
            s.distances = {dst{{rest}}, dst{}};
            s.gravity = {0, -10, 0};
        });
    }
};

}  // namespace

TEST_F(MassSpring, WithoutStiffnessEveryNodeFallsFreely) {
    softBody& body = Pair({0, 10, 0}, {1, 10, 0}, 0.5f, 0);
    // Gravity makes the velocity -1 m/s, and that new velocity moves the node within the same
    // step, from 10 to 9.9. The beam is stretched here, but zero stiffness cancels its force.
    body.sim(0.1f);
    EXPECT_FLOAT_EQ(body.nodes[0]->Position().y, 10 - 10 * 0.1f * 0.1f) << "the velocity first, then the move";
    body.sim(0.1f);
    EXPECT_FLOAT_EQ(body.velocity[1].y, -2);
}

TEST_F(MassSpring, AStretchedBeamChangesBothVelocitiesByItsMassesAndARestingOrCollapsedOneNothing) {
    struct Case {
        const char* what;
        Vec3 b;
        float rest;
        float expectedFirst;  ///< x velocity of node 0 after one step of 0.1 s, no gravity
    };
    const Case cases[] = {
        {"stretched by 0.5 m", {1.5f, 0, 0}, 1, 100 * 0.5f / 2 * 0.1f * -1},
        {"at its rest length", {1, 0, 0}, 1, 0},
        {"both nodes in one place", {0, 0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        softBody& body = Pair({0, 0, 0}, c.b, c.rest, 100);
        body.gravity = Vec3(0);
        // Stiffness 100 times a stretch of 0.5 m over 0.1 s gives an impulse of 5: a change of 2.5
        // m/s for mass 2 and 5 m/s for mass 1, in opposite directions. The springs act after the
        // move, so the positions have not changed yet. Nodes in one place give no direction and
        // must yield zero.
        body.sim(0.1f);
        EXPECT_FLOAT_EQ(body.velocity[0].x, c.expectedFirst) << c.what;
        EXPECT_FLOAT_EQ(body.velocity[1].x, -c.expectedFirst * 2) << c.what << ": the lighter node twice as much";
        EXPECT_EQ(body.nodes[0]->Position(), Vec3(0)) << c.what << ": positions change only at the next step";
    }
}

TEST_F(MassSpring, ANodeOfNoMassFallsButTheSpringsLeaveItAloneAndNothingTurnsNaN) {
    softBody& body = Pair({0, 10, 0}, {1.5f, 10, 0}, 1, 100);  // stretched by 0.5 m
    // Dividing the spring force by this zero would give an infinite velocity, so the spring must
    // skip the node.
    body.mass = {0, 1};
    body.sim(0.1f);
    EXPECT_EQ(body.velocity[0], Vec3(0, -1, 0)) << "gravity alone";
    EXPECT_FLOAT_EQ(body.velocity[1].x, 100 * 0.5f / 1 * 0.1f) << "the other end takes the whole spring";
    // The second step turns the velocities into positions, where a value that is not finite would
    // show up.
    body.sim(0.1f);
    for (const auto& node : body.nodes) {
        const Vec3 at = node->Position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    }
}
