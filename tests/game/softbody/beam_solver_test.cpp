/*
 * Checks how beam tables become solver rows, how those rows pull node positions back to rest
 * lengths, and how node movement wears down a part's health. GridNet builds a small square net and
 * passes its two tables through BuildBeamRows; the solver tests then displace copies of its rest
 * positions, run RelaxBeams on them and measure the beams that result. Single beams go straight to
 * SatisfyDistanceConstraint, where the expected gap can be worked out by hand. The last test holds
 * the scheduled sweep to the exact bits of the plain row order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/softbody/net/beam_solver.h"
#include "game/softbody/net/part_health.h"

using engine::Vec3;

namespace {

/// A square grid of side n, spacing `spacing`, with beams to the right and upper neighbours listed in both rows.
struct GridNet {
    std::vector<Vec3> rest;
    std::vector<bm> beams;
    std::vector<dst> lengths;
    // Identity here, so a row number is also an index into `rest`; WorstBeamError relies on that.
    std::vector<int> rowToNode;
    BeamRows rows;

    // Node k sits at x = k % n, z = k / n. In a grid of side 4, node 5 is (1, 1) and links to 4,
    // 6, 1 and 9, in that order. Each link adds to both tables at once, because lengths must match
    // beams entry for entry.
    GridNet(int n, float spacing) {
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x) rest.push_back({x * spacing, 0, z * spacing});
        beams.resize(rest.size());
        lengths.resize(rest.size());
        for (int k = 0; k < n * n; ++k) {
            rowToNode.push_back(k);
            int x = k % n, z = k / n;
            auto link = [&](int other) {
                beams[static_cast<size_t>(k)].b.push_back(other);
                lengths[static_cast<size_t>(k)].d.push_back(
                    glm::distance(rest[static_cast<size_t>(k)], rest[static_cast<size_t>(other)]));
            };
            if (x > 0) link(k - 1);
            if (x < n - 1) link(k + 1);
            if (z > 0) link(k - n);
            if (z < n - 1) link(k + n);
        }
        std::string problem;
        // EXPECT rather than ASSERT, since a fatal gtest assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(BuildBeamRows(beams, lengths, rowToNode, n * n, rows, &problem)) << problem;
    }
};

// Largest absolute length error in metres, stretched or squeezed. Each beam is visited from both
// of its ends, which does not change a maximum.
float WorstBeamError(const GridNet& net, const std::vector<Vec3>& positions) {
    float worst = 0;
    for (int row = 0; row < net.rows.RowCount(); ++row)
        for (int e = net.rows.start[row]; e < net.rows.start[row] + net.rows.size[row]; ++e)
            worst = std::max(
                worst, std::fabs(glm::distance(positions[row], positions[net.rows.beams[e]]) - net.rows.restLength[e]));
    return worst;
}

}  // namespace

TEST(BeamSolver, ADentRelaxesTowardsTheRestLengthsAndKeepsWhatIsWithinTolerance) {
    GridNet net(4, 0.25f);
    std::vector<Vec3> positions = net.rest;
    // Nodes 5 and 6 are neighbours and drop together, so the beam between them keeps its length.
    // Those to the nodes around them grow from 0.25 to about 0.39, an error of 0.14.
    positions[5].y = -0.3f;  // pushed in by a hit
    positions[6].y = -0.3f;
    float before = WorstBeamError(net, positions);
    BeamSolverSettings settings{.iterations = 100, .tolerance = 0.01f, .stiffness = 0.2f};
    std::vector<Vec3> relaxed = positions;
    RelaxBeams(relaxed, net.rows, settings);
    float after = WorstBeamError(net, relaxed);
    EXPECT_LT(after, before * 0.2f);
    // The tighter of the two bounds: 0.015, against about 0.028 for a fifth of the starting error.
    EXPECT_LE(after, settings.tolerance * 1.5f) << "the net comes near rest";
    EXPECT_LT(relaxed[5].y, 0) << "a dent stays a dent: beams only restore lengths";

    // A net already within tolerance everywhere is not touched at all.
    std::vector<Vec3> nearRest = net.rest;
    // Sinking 0.005 lengthens a 0.25 beam by only about 0.00005, far under the tolerance of 0.01,
    // so the comparison below can be exact.
    nearRest[5].y = -0.005f;
    std::vector<Vec3> solved = nearRest;
    RelaxBeams(solved, net.rows, settings);
    EXPECT_EQ(solved, nearRest);
}

TEST(BeamSolver, ZeroIterationsMoveNothingAndCoincidentEndsAreSkipped) {
    GridNet net(4, 0.25f);
    std::vector<Vec3> positions = net.rest;
    positions[0] = positions[1];  // two nodes on top of each other: no direction to push along
    std::vector<Vec3> solved = positions;
    RelaxBeams(solved, net.rows, {.iterations = 0, .tolerance = 0, .stiffness = 0.5f});
    EXPECT_EQ(solved, positions);
    // With tolerance 0 the coincident pair counts as 0.25 too short, so it cannot pass as being
    // within tolerance. Normalising its zero offset would give NaN, which later beams would spread
    // through the net.
    RelaxBeams(solved, net.rows, {.iterations = 3, .tolerance = 0, .stiffness = 0.5f});
    for (const Vec3& p : solved) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(BeamSolver, OneBeamMovesBothEndsByStiffnessTimesTheError) {
    struct Case {
        float length, rest, tolerance, stiffness;
        // At rest length 1 the setting changes nothing: 1.05 stays put either way, and 1.2 loses
        // 0.5 * 0.2 = 0.1 at each end to land on 1. The tiny rest length checks that the
        // correction still follows the error in metres.
        bool relative;
        float expectedGap;
    };
    // A beam of rest length 1 stretched to 2, corrected by 0.1 of its error at each end: 2 - 0.1 - 0.1.
    for (Case c : {Case{2, 1, 0.1f, 0.1f, false, 1.8f}, Case{1.05f, 1, 0.1f, 0.5f, false, 1.05f},
                   Case{1.2f, 1, 0.1f, 0.5f, true, 1.0f}, Case{1.05f, 1, 0.1f, 0.5f, true, 1.05f},
                   Case{0.5f, 0.000001f, 0.1f, 0.5f, true, 0.000001f}}) {
        // Both ends lie on the x axis, so a.x - b.x is a signed gap and an overshoot would show as
        // a negative number.
        Vec3 a(c.length, 0, 0), b(0);
        SatisfyDistanceConstraint(
            a, b, c.rest, {.tolerance = c.tolerance, .stiffness = c.stiffness, .relativeDeformation = c.relative});
        EXPECT_NEAR(a.x - b.x, c.expectedGap, 1e-5) << c.length << " " << c.rest;
    }
}

TEST(BeamSolver, ABeamDrawnOutPastTheStretchLimitComesBackToItAndASqueezedOneFoldsAsBefore) {
    struct Case {
        float length, limit, expectedGap;
    };
    // With the stiffness of a car body, a beam of rest 1 drawn out to 1.5 would take hundreds of solves to come
    // back; past the limit it comes back to the limit at once, both ends sharing the move.
    for (Case c : {Case{1.5f, 1.04f, 1.04f}, Case{1.03f, 1.04f, 1.03f}, Case{0.6f, 1.04f, 0.6f + 2 * 0.4f * 0.0025f},
                   Case{1.5f, 0, 1.5f - 2 * 0.5f * 0.0025f}}) {
        // A limit of 0 turns the limit off: 1.5 then gives up only 0.5 * 0.0025 at each end and
        // stops at 1.4975. The squeezed beam gains 0.001 at each end, reaching 0.602.
        Vec3 a(c.length, 0, 0), b(0);
        SatisfyDistanceConstraint(a, b, 1, {.tolerance = 0.1f, .stiffness = 0.0025f, .stretchLimit = c.limit});
        EXPECT_NEAR(a.x - b.x, c.expectedGap, 1e-5) << c.length << " " << c.limit;
        // b starts at 0, so the sum starts at c.length, and equal and opposite moves leave it
        // there.
        EXPECT_NEAR(a.x + b.x, c.length, 1e-5) << "both ends move alike";
    }

    // A node of a slack body net pushed in deep drags its neighbours in after it, where without the limit the net
    // around it stays put and the panel between is drawn out.
    GridNet net(5, 0.25f);
    std::vector<Vec3> pushed = net.rest;
    // Node 12 is the centre of the 5 by 5 grid. Its four beams stretch to about 0.47, or 1.89
    // times their rest length.
    pushed[12].y = -0.4f;
    BeamSolverSettings body{.iterations = 5, .tolerance = 0.1f, .stiffness = 0.0025f};
    std::vector<Vec3> free = pushed, limited = pushed;
    RelaxBeams(free, net.rows, body);
    // The limit is a ratio to the rest length: 0.26 for these beams of 0.25.
    body.stretchLimit = 1.04f;
    RelaxBeams(limited, net.rows, body);
    float freeWorst = 0, limitedWorst = 0;
    for (int row = 0; row < net.rows.RowCount(); ++row)
        for (int e = net.rows.start[row]; e < net.rows.start[row] + net.rows.size[row]; ++e) {
            float rest = net.rows.restLength[e];
            freeWorst = std::max(freeWorst, glm::distance(free[row], free[net.rows.beams[e]]) / rest);
            limitedWorst = std::max(limitedWorst, glm::distance(limited[row], limited[net.rows.beams[e]]) / rest);
        }
    EXPECT_GT(freeWorst, 1.6f);
    // Looser than 1.04, because pulling one beam in draws out the next and five sweeps do not
    // settle them all.
    EXPECT_LT(limitedWorst, 1.2f);
    EXPECT_LT(limited[7].y, -0.05f) << "the neighbour is drawn in";
}

TEST(BeamTable, RowsTheTableLacksHaveNoBeamsAndBrokenTablesAreRefused) {
    std::vector<bm> beams{{{1}}, {{0}}};
    std::vector<dst> lengths{{{0.5f}}, {{0.5f}}};
    BeamRows rows;
    std::string problem;
    // The map names three rows but the tables hold two. The third gets size 0 and starts at 2, the
    // end of the beams before it.
    ASSERT_TRUE(BuildBeamRows(beams, lengths, {0, 1, 2}, 3, rows, &problem));
    EXPECT_EQ(rows.size, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(rows.start, (std::vector<int>{0, 1, 2}));

    struct Broken {
        std::vector<bm> beams;
        std::vector<dst> lengths;
        std::vector<int> map;
    };
    // In order: a beam to a row that does not exist, two lengths for one beam, a map shorter than
    // the two nodes, and a map to node 7 of two.
    for (const Broken& broken : {Broken{{{{5}}}, {{{1}}}, {0, 1}}, Broken{{{{1}}}, {{{1, 2}}}, {0, 1}},
                                 Broken{{{{1}}}, {{{1}}}, {0}}, Broken{{{{1}}}, {{{1}}}, {0, 7}}}) {
        BeamRows untouched = rows;
        EXPECT_FALSE(BuildBeamRows(broken.beams, broken.lengths, broken.map, 2, untouched, &problem));
        EXPECT_FALSE(problem.empty());
        // A refused table must leave the rows passed in as they were.
        EXPECT_EQ(untouched.size, rows.size);
    }
}

TEST(PartHealth, FallsWithMovementPerTickNotWithDistanceFromRest) {
    PartHealth health;
    std::vector<Vec3> lastHit(4, Vec3(0));
    std::vector<Vec3> now(4, Vec3(0));
    now[0].y = 0.3f;
    UpdateHealthFromDeformation(health, now, lastHit);
    EXPECT_NEAR(health.currentHealth, 0.97f, 1e-6);
    now[0].y = 0.6f;
    // Costs 0.03 again, not 0.06, because the call before moved lastHit up to 0.3. Damage is a
    // tenth of the distance moved since then.
    UpdateHealthFromDeformation(health, now, lastHit);
    EXPECT_NEAR(health.currentHealth, 0.94f, 1e-6);
    UpdateHealthFromDeformation(health, now, lastHit);  // resting, however deformed
    EXPECT_NEAR(health.currentHealth, 0.94f, 1e-6);
    // The threshold applies per node: the four moves add up to 0.36, more than the first hit, yet
    // cost nothing.
    for (Vec3& p : now) p.y += 0.09f;  // every node moves less than the threshold: no damage
    UpdateHealthFromDeformation(health, now, lastHit);
    EXPECT_NEAR(health.currentHealth, 0.94f, 1e-6);

    health.healthDamageMultiplier = 10;
    now[1].y = 5;
    UpdateHealthFromDeformation(health, now, lastHit);
    // The blow is worth several times the health left, so the exact 0 shows that health is
    // clamped.
    EXPECT_EQ(health.currentHealth, 0);
    EXPECT_TRUE(health.isDestroyed);
}

TEST(BeamSolver, TheScheduledSweepEndsOnTheSamePositionsAsTheRowOrderToTheLastBit) {
    GridNet net(7, 0.2f);
    // Rows mapped to nodes out of order, as a part's sorted vertices are.
    std::vector<int> rowToNode(net.rowToNode.size());
    // 17 and 49 share no factor, so this visits each node once: 0, 17, 34, 2, 19 and so on. A grid
    // size divisible by 17 would map several rows to one node.
    for (size_t i = 0; i < rowToNode.size(); ++i) rowToNode[i] = static_cast<int>((i * 17) % rowToNode.size());
    BeamRows rows;
    std::string problem;
    ASSERT_TRUE(BuildBeamRows(net.beams, net.lengths, rowToNode, static_cast<int>(rowToNode.size()), rows, &problem))
        << problem;
    ASSERT_EQ(rows.schedule.size(), rows.beams.size());
    uint32_t seed = 7;
    std::vector<Vec3> shaken = net.rest;
    for (Vec3& p : shaken)
        for (int axis = 0; axis < 3; ++axis) {
            // A fixed seed and wrapping unsigned arithmetic give the same shake on every run. The
            // top 24 bits fit a float exactly, so each axis moves by -0.05 up to just under 0.05.
            seed = seed * 1664525u + 1013904223u;
            p[axis] += (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.1f;
        }
    const BeamSolverSettings cases[] = {
        {.iterations = 1, .tolerance = 0, .stiffness = 0.25f},
        {.iterations = 5, .tolerance = 0.01f, .stiffness = 0.0025f},
        {.iterations = 3, .tolerance = 0.02f, .stiffness = 0.5f, .relativeDeformation = true},
    };
    for (const BeamSolverSettings& settings : cases) {
        std::vector<Vec3> scheduled = shaken, plain = shaken;
        RelaxBeams(scheduled, rows, settings);
        RelaxBeamsInRowOrder(plain, rows, settings);
        // Without this, two sweeps that both did nothing would pass as equal.
        EXPECT_NE(scheduled, shaken);
        EXPECT_EQ(0, std::memcmp(scheduled.data(), plain.data(), plain.size() * sizeof(Vec3)))
            << "iterations " << settings.iterations;
    }
}
