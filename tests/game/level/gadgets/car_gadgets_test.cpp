// The active spoiler's phases and eases, the whip antenna's wobble and pool, and parts that spin with the engine.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "game/level/gadgets/antenna.h"
#include "game/level/gadgets/rotate.h"
#include "game/level/gadgets/spoiler_speed_animator.h"
#include "game/level/replay/replay_rig.h"
#include "packages/drive/car_controller.h"

using namespace engine;
using Ease = SpoilerSpeedAnimator::SpoilerEase;

namespace {

// Exercises three moving car fittings: a spoiler whose pose follows speed, an antenna built from
// pooled segments, and a part that turns with the engine. The fixture hangs each fitting under the
// test car and fills its fields in the callback given to Add, so they are set before the component
// builds anything. Tests then change the car's velocity or engine, step frames and read the pose.
// The ease and wobble sums are static functions, tested without a scene. The antenna pool is
// static too, so the pool test empties it before and after itself.
class CarGadgetsTest : public replay_test::ReplayTest {
protected:
    SpoilerSpeedAnimator& Spoiler(std::vector<SpoilerSpeedAnimator::SpoilerPhase> phases, float smooth = 0.35f) {
        Object& wing = NewObject("spoiler", &Car());
        wing.SetLocalPosition({0, 1, -2});
        return wing.Add<SpoilerSpeedAnimator>([&](SpoilerSpeedAnimator& made) {
            made.phases = std::move(phases);
            made.smoothTime = smooth;
        });
    }
    /// The car's speed along +z, held by the test (the car floats with no drag worth the name).
    void Speed(float kmh) {
        // Velocity is in metres a second, hence the division: 100 km/h becomes about 27.8.
        Car().Get<RigidBody>()->SetVelocity({0, 0, kmh / 3.6f});
        Car().Get<RigidBody>()->SetDrag(0);
    }
    static const Template& SegmentTemplate() {
        Resources::RegisterTemplate("test/antenna segment", [](Object& root) {
            auto rod = std::make_shared<Mesh>();
            // The rod is 0.1 high, and the antenna test expects that height back as its segment
            // length.
            rod->positions = {{0, 0, 0}, {0, 0.1f, 0}, {0.01f, 0.05f, 0}};
            rod->subMeshes = {{0, 1, 2}};
            // Positions were written by hand, so the bounds must be worked out again before
            // anything measures the mesh.
            rod->RecalculateBounds();
            NewObject("rod", &root).Add<MeshRenderer>().mesh = rod;
        });
        return *Resources::FindTemplate("test/antenna segment");
    }
    Antenna& Whip(const std::string& key) {
        Object& base = NewObject("antenna base", &Car());
        base.SetLocalPosition({0.5f, 1.4f, -1.5f});
        return base.Add<Antenna>([&](Antenna& made) {
            made._antennaSegmentPrefab = &SegmentTemplate();
            made._antennaBase = base;
            made._segmentCount = 5;
            made._segmentIdentifier = key;
        });
    }
};

}  // namespace

TEST(SpoilerEase, EveryEaseRunsFromZeroToOneAndTheBounceAndElasticHaveTheirShapes) {
    // Walks the enum by number, which relies on EaseOutBounce being the last ease; one added after
    // it would go untested.
    for (int ease = 0; ease <= static_cast<int>(Ease::EaseOutBounce); ++ease) {
        EXPECT_NEAR(SpoilerSpeedAnimator::EvaluateEase(static_cast<Ease>(ease), 0), 0, 1e-5f) << ease;
        EXPECT_NEAR(SpoilerSpeedAnimator::EvaluateEase(static_cast<Ease>(ease), 1), 1, 1e-5f) << ease;
    }
    // On the usual bounce curve 0.5 falls in the second arc: 7.5625 * (0.5 - 1.5 / 2.75)² + 0.75 =
    // 0.765625.
    EXPECT_FLOAT_EQ(SpoilerSpeedAnimator::EvaluateEase(Ease::EaseOutBounce, 0.5f), 0.765625f);
    // An elastic ease overshoots before it settles, so callers must accept values above 1 on the
    // way.
    EXPECT_GT(SpoilerSpeedAnimator::EvaluateEase(Ease::EaseOutElastic, 0.2f), 1);
    // The first half is 2t², so 2 * 0.0625 = 0.125; the cubic below is past its middle and uses 1
    // - (2 - 2t)³ / 2.
    EXPECT_FLOAT_EQ(SpoilerSpeedAnimator::EvaluateEase(Ease::EaseInOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(SpoilerSpeedAnimator::EvaluateEase(Ease::EaseInOutCubic, 0.75f), 1 - 0.125f / 2);
    EXPECT_FLOAT_EQ(SpoilerSpeedAnimator::EvaluateEase(Ease::Linear, 7), 1);  // clamped first
}

TEST_F(CarGadgetsTest, PhasesAreEnteredAndLeftOnlyPastTheHysteresis) {
    // The faster phase is given first on purpose, so the indices below hold only if the animator
    // sorts by speed.
    SpoilerSpeedAnimator& wing = Spoiler({{.speed = 80, .localPositionOffset = {0, 0.2f, 0}}, {.speed = 0}});
    struct Case {
        float kmh;
        int phase;
    };
    // Phases sorted by speed: 0 km/h is phase 0, 80 km/h phase 1.
    const Case drive[] = {{50, 0}, {82, 0}, {83, 1}, {100, 1}, {78, 1}, {77, 1}, {76.9f, 0}, {0, 0}};
    // One continuous drive, so the order of the cases matters: each starts in the phase the last
    // one left. Around the 80 km/h mark, 82 is not yet enough to enter and 77 not yet low enough
    // to leave, so 78 keeps phase 1 when coming down from 100.
    for (const Case& c : drive) {
        Speed(c.kmh);
        Loop::Frame(kFrame);
        EXPECT_EQ(wing.TargetIndex(), c.phase) << c.kmh << " km/h";
    }
}

TEST_F(CarGadgetsTest, StartingFastPicksTheTopPhaseAtOnce) {
    // The speed is set before the wing exists, so its first choice of phase is made at 100 km/h
    // with no earlier phase to leave.
    Speed(100);
    SpoilerSpeedAnimator& wing = Spoiler({{.speed = 0}, {.speed = 80}});
    Loop::Frame(kFrame);
    EXPECT_EQ(wing.TargetIndex(), 1);
}

TEST_F(CarGadgetsTest, TheWingEasesUpAndAReplacedTransitionStartsFromTheLastFinishedPose) {
    SpoilerSpeedAnimator& wing =
        Spoiler({{.speed = 0}, {.speed = 80, .localPositionOffset = {0, 0.3f, 0}, .ease = Ease::Linear}}, 0.3f);
    Loop::Frame(kFrame);
    // The rest height is read after a frame at standstill, when phase 0 is the settled pose that
    // later transitions start from.
    const float rest = wing.Owner().LocalPosition().y;
    Speed(120);
    // Linear over 0.3 s to an offset of 0.3, so 0.1 s gives a rise of 0.1.
    Wait(0.1);
    EXPECT_NEAR(wing.Owner().LocalPosition().y, rest + 0.1f, 0.02f);  // a third of the way
    Speed(0);                                                         // back down before it got there
    // One frame is enough to tell the two starts apart: a transition begun from mid-way would
    // still be near rest + 0.1, far outside the tolerance.
    Loop::Frame(kFrame);
    EXPECT_NEAR(wing.Owner().LocalPosition().y, rest, 0.02f);  // from the committed rest pose, not from mid-way
    Wait(0.5);
    EXPECT_FALSE(wing.Animating());
    EXPECT_FLOAT_EQ(wing.Owner().LocalPosition().y, rest);
}

TEST_F(CarGadgetsTest, WithNoSmoothingTheWingSwitchesAtOnce) {
    // A smooth time of zero must give the full 20 degrees within the first frame, with no division
    // by the duration spoiling the pose.
    SpoilerSpeedAnimator& wing = Spoiler({{.speed = 0}, {.speed = 80, .localRotationOffset = {20, 0, 0}}}, 0);
    Speed(120);
    Loop::Frame(kFrame);
    EXPECT_NEAR(wing.Owner().LocalEulerAngles().x, 20, 1e-3f);
}

TEST_F(CarGadgetsTest, TheAntennaStandsStraightBendsUnderAForceAndSettlesBack) {
    Antenna& whip = Whip("");
    ASSERT_EQ(whip.antennaTransforms.size(), 5u);
    EXPECT_NEAR(whip.segmentLength, 0.1f, 1e-5f);
    const Vec3 base = whip._antennaBase->Position();
    // Segments are placed by their lower ends, so the fifth stands four lengths up: 4 * 0.1 = 0.4.
    EXPECT_NEAR(whip.antennaTransforms[4]->Position().y, base.y + 0.4f, 1e-4f);

    whip.ApplyImpulse({1, 0, 0}, 1);
    Loop::Frame(kFrame);
    EXPECT_GT(glm::length(whip.wobblePoint), 0.01f);
    // The wobble point is held in the unit disc, which bounds how far the whip can bend.
    EXPECT_LE(glm::length(whip.wobblePoint), 1);
    const Vec3 top = whip.antennaTransforms[4]->Position();
    EXPECT_LT(top.y, base.y + 0.4f);  // bent over
    Wait(6);
    EXPECT_LT(glm::length(whip.wobblePoint), 0.02f);
}

TEST(AntennaWobble, TheSpringPullsTheTipBackAndThePointStaysInTheUnitDisc) {
    Vec2 point{0.5f, 0}, velocity{0};
    Antenna::Settle(point, velocity, 40, 4, 0.02f);
    EXPECT_LT(point.x, 0.5f);
    EXPECT_LT(velocity.x, 0);
    // This point starts about 1.27 from the centre and moves outwards, so the step has to bring it
    // back to the rim, at length 1.
    Vec2 flung{0.9f, 0.9f}, fast{50, 0};
    Antenna::Settle(flung, fast, 40, 4, 0.02f);
    EXPECT_NEAR(glm::length(flung), 1, 1e-5f);
    // The height of 5 leaves no trace in the result. A push along the heading comes out as (0, 1),
    // so y is the forward axis of the wobble plane.
    const Vec2 local = Antenna::GlobalToLocalVector({1, 5, 0}, {1, 0, 0});  // facing +x, pushed along +x
    EXPECT_NEAR(local.x, 0, 1e-5f);
    EXPECT_NEAR(local.y, 1, 1e-5f);
}

TEST_F(CarGadgetsTest, TwoAntennasOfOneNameShareTheirSegmentsOnceOneIsGone) {
    Antenna::antennaPool().clear();
    Antenna& first = Whip("whip");
    // The references are copied before the owner goes, to compare the segments by identity later.
    std::vector<Ref<Object>> segments = first.antennaTransforms;
    Destroy(first.Owner());
    // The segments are looked for in the pool after a frame has run, once the destruction has been
    // carried out.
    Loop::Frame(kFrame);
    ASSERT_EQ(Antenna::antennaPool()["whip"].size(), 5u);
    Antenna& second = Whip("whip");
    ASSERT_EQ(second.antennaTransforms.size(), 5u);
    // Membership is checked, not order: the pool may hand the segments back in another sequence.
    for (const Ref<Object>& segment : second.antennaTransforms)
        EXPECT_NE(std::find(segments.begin(), segments.end(), segment), segments.end());
    // Taken segments leave the pool, so a third antenna of this name could not share them with the
    // second.
    EXPECT_TRUE(Antenna::antennaPool()["whip"].empty());
    Antenna::antennaPool().clear();
}

TEST_F(CarGadgetsTest, AFanTurnsOnlyWhileTheEngineRuns) {
    Object& fan = NewObject("fan", &Car());
    fan.Add<Rotate>([](Rotate& made) { made.rotateZSpeed = 90; });
    drive::CarController& controller = *Car().Get<drive::CarController>();
    controller.StartEngine();
    Wait(0.5);
    // 90 degrees a second for half a second is 45. The tolerance of 1 is less than the 1.5 degrees
    // turned in one frame.
    EXPECT_NEAR(std::fmod(fan.LocalEulerAngles().z, 360.0f), 45, 1);
    controller.StopEngine();
    // Read with no frame since the engine stopped, so even one further step of the fan would show.
    const float stopped = fan.LocalEulerAngles().z;
    Wait(0.5);
    EXPECT_FLOAT_EQ(fan.LocalEulerAngles().z, stopped);
}
