/*
 * Builds a small flat panel of known vertices, lets a deformer push them about, and compares the
 * mesh with the rest shape or with a figure worked out by hand. Panel makes the object and can
 * hand back a copy of its rest shape, while Drawn reads the live vertices of its renderer. Some
 * tests let frames pass so that the component does its work, others call its methods or a bare
 * rule such as HoodPeak directly. The hood rule also reads two globals, config::curcar and
 * deformationTest::instance, which the test that sets them puts back or clears at its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/damage/owner/deformation_test.h"
#include "game/deform/curve_shape_deformer.h"
#include "game/deform/hood_deform.h"
#include "game/deform/sine_deformer.h"
#include "game/deform/sine_wave.h"
#include "game/deform/soft_deform.h"
#include "game/deform/soft_touch.h"
#include "game/level/config.h"
#include "support/engine_test.h"

using engine::Vec3;

namespace {

class ProceduralDeformersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::Register("bodies", [](engine::Scene&) {});
        engine::Scenes::Start("bodies");
    }
    static void Run(int frames) { Frames(frames, 1.0 / 60); }
    /// A panel 2 m long and 1 m wide, 5 x 3 vertices, on a renderer of its own.
    static engine::Object& Panel(std::vector<Vec3>* shape = nullptr) {
        // Each call makes a new mesh, so a dent in one panel cannot show in another. Vertex (i, j)
        // has index 3 * i + j: 0 is (-1, 0.1, 0), 2 is (-1, 0.1, 1) and 14 is (1, 0.1, 1). Tests
        // below rely on these indices.
        auto mesh = std::make_shared<engine::Mesh>();
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 3; ++j)
                mesh->positions.push_back({0.5f * static_cast<float>(i) - 1, 0.1f, 0.5f * static_cast<float>(j)});
        mesh->subMeshes.emplace_back();
        if (shape) *shape = mesh->positions;
        engine::Object& panel = engine::NewObject("panel");
        panel.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) { r.mesh = mesh; });
        return panel;
    }
    // Hands out the live vertices, not a copy, so a test that compares two states must copy the
    // first one itself.
    static const std::vector<Vec3>& Drawn(engine::Object& o) { return o.Get<engine::MeshRenderer>()->mesh->positions; }
};

}  // namespace

TEST_F(ProceduralDeformersTest, TheWaveDeformersChangeNothingUnlessTesting) {
    std::vector<Vec3> shape;
    for (bool testing : {false, true}) {
        engine::Object& sine = Panel(&shape);
        sine.Add<SineDeformer>([&](SineDeformer& d) {
            d.testing = testing;
            d.CurveInfluence = 0;
        });
        // Panels are built alike, so the shape kept from the sine panel serves as the rest shape
        // here too.
        engine::Object& curve = Panel();
        curve.Add<CurveShapeDeformer>([&](CurveShapeDeformer& d) {
            d.testing = testing;
            d.DeformAxis = 2;
        });
        Run(3);
        EXPECT_EQ(Drawn(sine) == shape, !testing) << "sine, testing " << testing;
        EXPECT_EQ(Drawn(curve) == shape, !testing) << "curve, testing " << testing;
    }
}

TEST_F(ProceduralDeformersTest, TheCurveShapeOffsetsEachVertexByItsHeight) {
    engine::Object& panel = Panel();
    auto& d = panel.Add<CurveShapeDeformer>([](CurveShapeDeformer& c) {
        c.testing = true;
        c.isStatic = true;
        c.DeformAxis = 0;
        c.Multiplier = 2;
    });
    Run(1);
    // Heights from 0 (the range holds 0) to 0.1: every vertex is at the top, where the default curve gives 0.5.
    EXPECT_FLOAT_EQ(d.smallestY, 0);
    // Vertex 0 rests at x = -1 and moves along axis 0 by the curve's value times Multiplier: 0.5 *
    // 2 = 1, which brings it to 0.
    EXPECT_FLOAT_EQ(Drawn(panel)[0].x, -1 + 0.5f * 2);
}

TEST_F(ProceduralDeformersTest, ARandomProfilePeaksNearTheMiddleAndEndsAtZero) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        engine::Object& panel = Panel();
        auto& d = panel.Add<SineDeformer>();
        d.randomizeCurvePeak();
        EXPECT_GE(d.icenter, 3);
        EXPECT_LE(d.icenter, 9);
        ASSERT_EQ(d.Refinecurve.keys.size(), 11u);
        EXPECT_EQ(d.Refinecurve.keys.front().value, 0);
        EXPECT_EQ(d.Refinecurve.keys.back().value, 0);
        // The last of the eleven keys has index 10 and sits at 10 / 11, short of 1.
        EXPECT_FLOAT_EQ(d.Refinecurve.keys.back().time, 10.0f / 11);
        EXPECT_GE(d.a[static_cast<size_t>(d.icenter)], 0.55f);
        for (size_t k = 1; k < d.a.size(); ++k) {
            EXPECT_GE(d.a[k], 0);
            // Compares the neighbours k - 1 and k, with inner the one nearer the peak. With
            // icenter 5, k = 3 gives inner 3 and outer 2, and k = 6 gives inner 5 and outer 6. The
            // outer value may not be higher, nor lower by more than dPeriod.
            size_t inner = static_cast<int>(k) <= d.icenter ? k : k - 1, outer = inner == k ? k - 1 : k;
            EXPECT_LE(d.a[outer], d.a[inner] + 1e-6f) << "falls away from the peak";
            EXPECT_LE(d.a[inner] - d.a[outer], d.dPeriod + 1e-6f);
        }
        EXPECT_GE(d.Frequency, -1);
        EXPECT_LE(d.Frequency, 1);
    }
}

TEST_F(ProceduralDeformersTest, TheRangesAlwaysHoldZeroAndMirrorTheHighestYBelowIt) {
    sineWave::Ranges up;
    up.Read(std::vector<Vec3>{{1, 0.2f, 3}, {-2, 0.5f, 1}});
    EXPECT_FLOAT_EQ(up.smallestY, 0);
    EXPECT_FLOAT_EQ(up.largestY, 0.5f);
    EXPECT_FLOAT_EQ(up.smallestX, -2);
    EXPECT_FLOAT_EQ(up.smallestZ, 0);
    sineWave::Ranges mixed;
    mixed.Read(std::vector<Vec3>{{0, 0.3f, 0}, {0, -0.8f, 0}, {0, 0.6f, 0}});
    // The result depends on the reading order: when -0.8 arrives the highest y so far is 0.3, so
    // the low end becomes -0.3, and the later 0.6 does not move it.
    EXPECT_FLOAT_EQ(mixed.smallestY, -0.3f) << "minus the highest y read before the low one";
}

TEST_F(ProceduralDeformersTest, TheHoodDentGrowsWithSpeedUpToTwoMetres) {
    // The peak is speed / 100 times the coefficient, cut off at 2: 250 would give 2.5 and is held
    // at 2, while 100 with 1.5 gives 1.5.
    EXPECT_FLOAT_EQ(sineWave::HoodPeak(250, 1), 2);
    EXPECT_FLOAT_EQ(sineWave::HoodPeak(50, 1), 0.5f);
    EXPECT_FLOAT_EQ(sineWave::HoodPeak(100, 1.5f), 1.5f);
}

TEST_F(ProceduralDeformersTest, TheHoodDeformerTakesItsPeakFromTheSpeedTheCarHadBeforeTheCrash) {
    engine::Object& panel = Panel();
    auto& hood = panel.Add<SineDeformer>([](SineDeformer& d) {
        d.forHood = true;
        d.CurveInfluence = 0;
        d.coefMaximum = {1.5f};
    });
    auto& owner = engine::NewObject("car").Add<deformationTest>();
    const int car = config::curcar;
    config::curcar = 0;
    struct Case {
        bool owned;
        float preCrashSpeed, peak;
    };
    // With the coefficient 1.5, 40 gives 0.6 and 250 would give 3.75 but stops at 2. The last case
    // repeats the first one's speed without an owner, so the 0 can only come from the missing
    // owner, and it also shows that the 2 before it is not kept.
    for (Case c : {Case{true, 100, 1.5f}, Case{true, 40, 0.6f}, Case{true, 250, 2}, Case{false, 100, 0}}) {
        owner.preCrashSpeed = c.preCrashSpeed;
        deformationTest::instance = c.owned ? &owner : nullptr;
        hood.DeformMeshBySine(Drawn(panel));
        EXPECT_FLOAT_EQ(hood.PeakMultiplier, c.peak) << c.preCrashSpeed << " km/h, owner " << c.owned;
    }
    // The checks above are EXPECTs, which do not leave the test on a failure, so these globals are
    // reset either way and do not leak into the next test.
    deformationTest::instance = nullptr;
    config::curcar = car;
}

TEST_F(ProceduralDeformersTest, TheSoftBlendIsClampedToTheWholeDentAndNone) {
    std::vector<Vec3> shape;
    engine::Object& panel = Panel(&shape);
    auto& d = panel.Add<softDeform>([](softDeform& s) {
        s.CurveInfluence = 0;
        s.Refinecurve.keys = {{.time = 0, .value = 1}, {.time = 1, .value = 1}};
    });
    d.assign(shape, shape);
    // Written again after assign, so the blend runs on a flat profile of 1 whatever creation and
    // assign did to the keys.
    d.Refinecurve.keys = {{.time = 0, .value = 1}, {.time = 1, .value = 1}};
    d.SineWave(1.5f);
    // A copy, because the next SineWave call rewrites the vertices that Drawn refers to.
    std::vector<Vec3> full = Drawn(panel);
    d.SineWave(1);
    EXPECT_EQ(Drawn(panel), full);
    EXPECT_NE(full, shape);
    d.SineWave(-1);
    EXPECT_EQ(Drawn(panel), shape);
    // With a flat profile and no curve influence the dent is a plain sine of x added to y. At x =
    // 0 it is sin(1) = 0.84, so y goes from 0.1 to about 0.94.
    for (size_t i = 0; i < shape.size(); ++i)
        EXPECT_NEAR(full[i].y, shape[i].y + std::sin(shape[i].x * 1.75f + 1), 1e-5f) << i;
}

TEST_F(ProceduralDeformersTest, TheHoodToolBendsLinesFromBackToFrontAndUndoes) {
    std::vector<Vec3> shape;
    engine::Object& panel = Panel(&shape);
    auto& hood = panel.Add<hoodDeform>([&](hoodDeform& h) {
        h.rend = panel.Get<engine::MeshRenderer>();
        h.min = {-1, 0, -0.5f};  // a hood centred on its origin
        // The z range, -0.5 to 1.5, is wider than the panel's 0 to 1, so the places along a line
        // are 0.25, 0.5 and 0.75 instead of running from 0 to 1.
        h.max = {1, 0.1f, 1.5f};
        h.lineCurve.keys = {{.time = 0, .value = 0, .inSlope = 1, .outSlope = 1},
                            {.time = 1, .value = 1, .inSlope = 1, .outSlope = 1}};
        h.deformMax = 0.2f;
    });
    hood.createWireless();
    ASSERT_EQ(hood.xVals.size(), 5u);
    for (const std::vector<float>& line : hood.pathVal) {
        ASSERT_EQ(line.size(), 3u);
        EXPECT_FLOAT_EQ(line[0], 0.25f);
        EXPECT_FLOAT_EQ(line[2], 0.75f);
    }
    hood.deformAll();
    // The curve is a straight line, so its value equals the place along the line. Vertex 2 lies at
    // z = 1, place 0.75, and rises by 0.75 * 0.2 = 0.15 to 0.25.
    EXPECT_NEAR(Drawn(panel)[2].y, 0.1f + 0.75f * 0.2f, 1e-5f);
    hood.deformAll();
    EXPECT_NEAR(Drawn(panel)[2].y, 0.1f + 0.75f * 0.2f, 1e-5f) << "bending again starts from the prepared shape";
    hood.undoMesh();
    EXPECT_EQ(Drawn(panel), shape);
}

TEST_F(ProceduralDeformersTest, PressurePushesNearbyTyreVerticesAwayAndTheSensorLeavesInPlay) {
    Run(1);  // a frame's time for the pressure to act over
    engine::Object& tyre = Panel();
    auto& touch = tyre.Add<softTouch>([](softTouch& t) {
        t.minDist = 0.3f;
        t.normalDist = 0.1f;
        t.fallForce = 6;
    });
    // The contact is moved along the normal by normalDist: y = -0.1 + 0.1 = 0. Vertex 0 is then
    // 0.1 away, inside minDist, while the next nearest is about 0.51 away.
    touch.applyPressure({-1, -0.1f, 0}, {0, 1, 0});
    EXPECT_EQ(touch.posi, Vec3(-1, 0, 0));
    EXPECT_GT(touch.vertexVelocities[0].y, 0) << "the vertex over the point is pushed up";
    EXPECT_EQ(touch.vertexVelocities[14], Vec3(0)) << "out of reach";
    // The component takes itself off the tyre within these frames, so the check asks the object
    // and no longer uses the touch reference.
    Run(2);
    EXPECT_EQ(tyre.Get<softTouch>(), nullptr);
}
