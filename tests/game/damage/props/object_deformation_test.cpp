// Dented props: a fast enough hit presses into the prop's mesh, one dent per contact point, each leaning the way the
// hit before it went; the collider follows later and only on the higher presets; the car's repair, a respawn and a
// car change put the prop back; a cistern hit hard goes up in flames.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/props/cistern.h"
#include "game/damage/props/damage_calculation.h"
#include "game/damage/props/object_deformation.h"
#include "game/level/reset_button.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "support/car_scene.h"
#include "support/engine_test.h"
#include "support/grid_mesh.h"

using engine::Vec3;

namespace {

/// Vertices of `after` that moved from `before`, and the farthest any moved.
struct Moved {
    int count = 0;
    float farthest = 0;
};
// Vertices are paired by index, and any in the longer list beyond the shorter one's end are
// ignored. A vertex counts as moved on any difference at all, so a count of 0 after a reset means
// the positions came back exactly, not just nearly.
Moved Compare(const std::vector<Vec3>& before, const std::vector<Vec3>& after) {
    Moved moved;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        float d = glm::distance(before[i], after[i]);
        if (d > 0) ++moved.count;
        moved.farthest = std::max(moved.farthest, d);
    }
    return moved;
}

/// An upright sheet of `cells` x `cells` quarter-metre cells on `prop`, standing on its origin and facing -z,
/// dented by an `ObjectDeformation`; given `collider`, it collides as its own mesh.
ObjectDeformation& DentedSheet(engine::Object& prop, int cells, engine::MeshCollider* collider = nullptr) {
    // Half the sheet's width, which centres it on the prop: 16 cells give 2, so x runs from -2 to
    // 2 and y from 0 to 4; 8 cells give a sheet 2 m square.
    const float half = cells * 0.125f;
    auto mesh =
        testing_support::GridMesh(cells, cells, [half](int x, int y) { return Vec3(x * 0.25f - half, y * 0.25f, 0); });
    auto& renderer = prop.Add<engine::MeshRenderer>([&](engine::MeshRenderer& r) { r.mesh = mesh; });
    return prop.Add<ObjectDeformation>([&](ObjectDeformation& d) {
        d._meshFilter = &renderer;
        d._meshCollider = collider;
    });
}

}  // namespace

// Runs the dent formula alone on five points along x, with no scene or physics. With a collider a
// vertex inside the radius moves along the normal by the strength times exp(-d²/2): 0.1 m at the
// centre, about 0.088 m at half a metre, nothing at 1 m.
TEST(DamageCalculationTest, AVertexMovesByABellOfTheDentRadiusAndTheRippleOnlyWithoutACollider) {
    const std::vector<Vec3> vertices = {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {2.5f, 0, 0}, {4, 0, 0}};
    std::vector<Vec3> out(vertices.size());
    DamageCalculation job{.OriginalVerties = vertices,
                          .NewVerties = out,
                          .impactPoint = {0, 0, 0},
                          .impactVelocity = 3,
                          .deformationStrength = 0.1f,
                          .noizeSize = 0.0105f,
                          .maxRadius = 1,
                          .normal = {0, -1, 0},
                          .collider = true};
    EXPECT_EQ(job.DentRadius(), 1) << "half of 3 m/s, kept to the widest";
    job.Run();
    EXPECT_FLOAT_EQ(out[0].y, -0.1f);
    EXPECT_FLOAT_EQ(out[1].y, -0.1f * std::exp(-0.125f));
    EXPECT_EQ(out[2], vertices[2]) << "at the radius: outside";
    EXPECT_EQ(out[4], vertices[4]);

    // Speed and expected radius, with maxRadius at 1. The radius is half the speed, held between
    // 0.1 and the widest: 0.1 m/s would give 0.05 and is raised to 0.1, 1.2 gives 0.6, and 40
    // would give 20 and is cut to 1.
    const std::pair<float, float> radii[] = {{0.1f, 0.1f}, {0.01f, 0.1f}, {1.2f, 0.6f}, {40, 1}};
    for (auto [speed, radius] : radii) {
        job.impactVelocity = speed;
        EXPECT_FLOAT_EQ(job.DentRadius(), radius) << speed;
    }
    // A speed that is not a number must still give a usable radius, the widest one, since a NaN
    // radius would spread into the distance checks and the vertices.
    job.impactVelocity = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(job.DentRadius(), 1);

    // Back to a radius of 1 m, so the ripple ends at 3 m: the vertex at 2.5 m lies outside the
    // dent but inside the ripple, and the one at 4 m is beyond both.
    job.impactVelocity = 3;
    job.collider = false;
    job.Run();
    EXPECT_NE(out[3], vertices[3]) << "the ripple reaches three radii";
    EXPECT_LT(glm::distance(out[3], vertices[3]), 0.0105f * 2);
    EXPECT_EQ(out[4], vertices[4]) << "and no farther";
}

namespace {

/// A 4 m x 4 m steel plate standing upright across the road at z = 10, facing -z, over a floor.
class ObjectDeformationTest : public testing_support::DataFolderTest {
protected:
    // The box collider covers the same 4 m square as the 16-cell sheet, so what strikes the box
    // strikes where the mesh can dent. The rest shape is read only after one frame, once the
    // deformation has started.
    void SetUp() override {
        DataFolderTest::SetUp();
        engine::Object& floor = engine::NewObject("floor");
        floor.SetPosition({0, -0.5f, 0});
        floor.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize({100, 1, 100}); });
        plate = &engine::NewObject("plate");
        plate->SetPosition({0, 0, 10});
        plate->Add<engine::BoxCollider>([](engine::BoxCollider& box) {
            box.SetSize({4, 4, 0.2f});
            box.SetCentre({0, 2, 0});
        });
        dents = &DentedSheet(*plate, 16);
        dents->OnGetDamage.Add(this, [this](float speed) { heard.push_back(speed); });
        Frames(1, 1.0 / 60);
        rest = Vertices();
    }
    // Returns a copy, so a snapshot such as `rest` keeps its values while later hits move the live
    // mesh.
    std::vector<Vec3> Vertices() const { return dents->DentedMesh()->positions; }
    /// A box thrown at the plate at `speed` m/s from 2 m in front of it.
    engine::Object& Throw(float speed, int layer = 0) {
        engine::Object& box = engine::NewObject("crate");
        box.SetLayer(layer);
        box.SetPosition({0, 1.5f, 8.5f});
        box.Add<engine::BoxCollider>([](engine::BoxCollider& b) { b.SetSize({1, 1, 1}); });
        box.Add<engine::RigidBody>([](engine::RigidBody& b) {
            b.SetMass(200);
            // Without gravity the crate flies level and spans y from 1 to 2, well clear of the
            // floor, so the plate is what it meets.
            b.SetUseGravity(false);
        });
        box.Get<engine::RigidBody>()->SetVelocity({0, 0, speed});
        return box;
    }
    // Stops at the first report or after `most` frames, two seconds by default, and does not fail
    // on silence, so callers check `heard` themselves. As `heard` is not cleared here, a call
    // after an earlier hit returns at once.
    void RunUntilHeard(int most = 120) {
        for (int i = 0; i < most && heard.empty(); ++i) Frames(1, 1.0 / 60);
    }

    engine::Object* plate = nullptr;
    ObjectDeformation* dents = nullptr;
    // Speeds in the order they were reported, one entry per contact point and not per collision.
    std::vector<float> heard;
    std::vector<Vec3> rest;
};

}  // namespace

TEST_F(ObjectDeformationTest, AHitSlowerThanThreeMetresASecondIsIgnored) {
    Throw(2.5f);
    // The crate's front starts at z = 9 and the plate's box at 9.9, so at 2.5 m/s they meet after
    // about 0.36 s. One second is enough for the hit to happen, and the silence is not a miss.
    Frames(60, 1.0 / 60);
    EXPECT_TRUE(heard.empty()) << "2.5 m/s";
    EXPECT_EQ(Compare(rest, Vertices()).count, 0);
}

TEST_F(ObjectDeformationTest, EveryContactPointOfAHitIsAnImpactOfTheSameSpeed) {
    Throw(12);
    RunUntilHeard();
    // Stops the test here when too few points arrive, as the lines below read `heard[0]` and need
    // later points to find a dent.
    ASSERT_GE(heard.size(), 3u) << "a crate meets the plate face to face";
    for (float speed : heard) EXPECT_NEAR(speed, heard[0], 1e-4f) << "every point of one collision, one speed";
    EXPECT_GT(heard[0], 3);
    Moved moved = Compare(rest, Vertices());
    EXPECT_GT(moved.count, 0) << "the points after the first lean along the first";
    // Dents of neighbouring points can overlap and add up, so the bound grows with their number:
    // four points allow 0.43 m.
    EXPECT_LE(moved.farthest, 0.1f * static_cast<float>(heard.size()) + 0.03f);
}

TEST_F(ObjectDeformationTest, ObjectsOnIgnoredLayersDentNothing) {
    // The mask has one bit per layer, so this one ignores layer 7 alone. The same throw at 12 m/s
    // from layer 0 is reported in the test above, which leaves the mask as the reason for the
    // silence.
    dents->_ignoreLayers = 1u << 7;
    Throw(12, 7);
    Frames(60, 1.0 / 60);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ObjectDeformationTest, TheResetPutsBackTheMeshAndThePoseAndNothingBeforeTheFirstFrame) {
    Throw(12);
    RunUntilHeard();
    Frames(30, 1.0 / 60);
    ASSERT_GT(Compare(rest, Vertices()).count, 0);
    // Moved by hand, so that the reset has a pose to undo as well as dents.
    plate->SetPosition({3, 0, 12});
    dents->ResetObject();
    EXPECT_EQ(Compare(rest, Vertices()).count, 0);
    EXPECT_EQ(plate->Position(), Vec3(0, 0, 10));

    // With this switch off the reset must leave the pose alone, so the plate stays where it was
    // moved.
    dents->_resetPosition = false;
    plate->SetPosition({3, 0, 12});
    dents->ResetObject();
    EXPECT_EQ(plate->Position(), Vec3(3, 0, 12));

    // No frame runs between adding the component and resetting it, and it has no mesh renderer
    // either. The reset has to cope with both and must not move the prop to a pose it never
    // recorded.
    engine::Object& late = engine::NewObject("late prop");
    ObjectDeformation& unstarted = late.Add<ObjectDeformation>();
    late.SetPosition({7, 0, 0});
    unstarted.ResetObject();
    EXPECT_EQ(late.Position(), Vec3(7, 0, 0)) << "no start pose yet";
}

namespace {

/// The same plate with a mesh collider of its own, which takes the dents at most ten times a second.
class DentedColliderTest : public ObjectDeformationTest {
protected:
    void SetUp() override {
        // Calls the base of the parent fixture on purpose: the parent's own SetUp would build a
        // second plate with a box collider, and the balls would meet that box instead of the mesh.
        DataFolderTest::SetUp();
        plate = &engine::NewObject("plate");
        plate->SetPosition({0, 0, 10});
        meshCollider = &plate->Add<engine::MeshCollider>();
        dents = &DentedSheet(*plate, 16, meshCollider);
        dents->OnGetDamage.Add(this, [this](float speed) { heard.push_back(speed); });
        Frames(1, 1.0 / 60);
        rest = Vertices();
    }
    /// A ball thrown at the plate's face at `speed` m/s: one contact point.
    void Ball(float speed, float x) {
        // The ball starts 0.7 m short of the sheet and flies level at mid-height, y = 2. Being
        // round, it touches the flat sheet at one point, which gives one report per throw.
        engine::Object& ball = engine::NewObject("ball");
        ball.SetPosition({x, 2, 9});
        ball.Add<engine::SphereCollider>([](engine::SphereCollider& s) { s.SetRadius(0.3f); });
        ball.Add<engine::RigidBody>([](engine::RigidBody& b) {
            b.SetMass(50);
            b.SetUseGravity(false);
        });
        ball.Get<engine::RigidBody>()->SetVelocity({0, 0, speed});
        // Waits for a new entry rather than a non-empty list, because `heard` keeps the reports of
        // earlier balls.
        const size_t before = heard.size();
        for (int i = 0; i < 120 && heard.size() == before; ++i) Frames(1, 1.0 / 60);
        // The ball is removed, and a frame run, before the next throw, so it cannot strike again
        // and add a report of its own.
        engine::Destroy(ball);
        Frames(1, 1.0 / 60);
    }
    engine::MeshCollider* meshCollider = nullptr;
};

}  // namespace

TEST_F(DentedColliderTest, TheFirstHitIsOnlyHeardAndTheNextDentsAlongIt) {
    Ball(12, -1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(Compare(rest, Vertices()).count, 0) << "no impact before it to lean along";
    Ball(12, 1);
    ASSERT_EQ(heard.size(), 2u);
    const std::vector<Vec3> after = Vertices();
    Moved moved = Compare(rest, after);
    EXPECT_GT(moved.count, 0);
    // The point (1, 2) falls on a vertex of the quarter-metre grid, so the full depth of the dent
    // shows instead of a value from its slope.
    EXPECT_NEAR(moved.farthest, 0.1f, 0.01f) << "the deepest dent, at the point";
    for (size_t i = 0; i < rest.size(); ++i) {
        const Vec3 shift = after[i] - rest[i];
        if (shift == Vec3(0)) continue;
        EXPECT_GT(shift.z, 0) << "into the plate, along the hit";
        // One metre of dent radius plus 5 cm of slack for the contact point. It also shows that a
        // prop with a mesh collider gets no ripple, which would reach three radii.
        EXPECT_LT(glm::distance(plate->TransformPoint(rest[i]), Vec3(1, 2, 10)), 1.05f) << "near the second ball";
    }
}

TEST_F(DentedColliderTest, TheColliderTakesTheDentedMeshOnlyOnTheHigherPresets) {
    ASSERT_EQ(meshCollider->SharedMesh().get(), dents->DentedMesh()) << "the collider is given the prop's own mesh";
    // The collider shares the drawn mesh, whose vertices move with each dent, so comparing the
    // shared mesh would prove nothing. The assigned geometry is the shape it really collides with,
    // and that is what is copied and compared.
    const std::vector<Vec3> collided = meshCollider->AssignedGeometry()->positions;
    Ball(12, -1);
    Ball(12, 1);
    // Half a second is several times the collider's tenth-of-a-second interval, so an update that
    // was due would have come by now.
    Frames(30, 1.0 / 60);
    ASSERT_GT(Compare(rest, Vertices()).count, 0);
    // No save is loaded: the default preset (1) keeps the collider's first shape.
    EXPECT_EQ(Compare(collided, meshCollider->AssignedGeometry()->positions).count, 0);

    // The player's save asks for the highest preset: the next dent reaches the collider, a tenth of a second on.
    engine::Object& shell = engine::NewObject(GameContext::kObjectName);
    GameContext& context = shell.Add<GameContext>();
    context.PlayerProgressService = shell.Add<PlayerProgressService>();
    context.PlayerProgressService->Initialize(1);
    // The preset changes after the plate has started, so it has to be read when the dent is made,
    // not just once at the start.
    context.PlayerProgress().SettingsData.graphicPreset.SetValue(2);
    // One ball is enough here, as the two before it have already left a direction to lean along.
    Ball(12, 0);
    Frames(12, 1.0 / 60);
    EXPECT_EQ(Compare(Vertices(), meshCollider->AssignedGeometry()->positions).count, 0) << "it collides as drawn";
    EXPECT_GT(Compare(collided, meshCollider->AssignedGeometry()->positions).count, 0);
}

namespace {

/// A cistern on the proving ground beside the player's car, with the whole repair, the respawn and a car change.
class CisternTest : public testing_support::CarSceneTest {
protected:
    void SetUp() override {
        CarSceneTest::SetUp();
        tank = &engine::NewObject("cistern");
        tank->SetPosition({8, 0, 0});
        tank->Add<engine::BoxCollider>([](engine::BoxCollider& box) {
            box.SetSize({2, 2, 0.4f});
            box.SetCentre({0, 1, 0});
        });
        dents = &DentedSheet(*tank, 8);
        fire = &engine::NewObject("fire", tank);
        fire->SetActive(false);
        cistern = &tank->Add<Cistern>([&](Cistern& c) {
            c._objectDeformation = dents;
            c._explosion = fire;
        });
        // Lets the tank and its parts start, so that the pose to return to is recorded before
        // anything strikes or moves it.
        Run(0.2);
    }
    /// What a contact of this speed does, straight into the tank's face.
    void Hit(float speed) {
        engine::Object& crate = engine::NewObject("crate");
        crate.SetPosition({8, 1, -1.5f});
        crate.Add<engine::BoxCollider>([](engine::BoxCollider& b) { b.SetSize({0.8f, 0.8f, 0.8f}); });
        crate.Add<engine::RigidBody>([&](engine::RigidBody& b) {
            b.SetMass(100);
            b.SetUseGravity(false);
        });
        crate.Get<engine::RigidBody>()->SetVelocity({0, 0, speed});
        int before = heardCount;
        // Subscribed for this hit only and removed at the end; left in place, a second call would
        // count each report twice. It listens to whatever `dents` points at, which lets a test aim
        // the helper at another prop.
        dents->OnGetDamage.Add(this, [this](float) { ++heardCount; });
        for (int i = 0; i < 120 && heardCount == before; ++i) Run(1.0 / 60);
        Run(0.1);
        engine::Destroy(crate);
        Run(1.0 / 60);
        dents->OnGetDamage.RemoveAll(this);
    }

    engine::Object* tank = nullptr;
    engine::Object* fire = nullptr;
    ObjectDeformation* dents = nullptr;
    Cistern* cistern = nullptr;
    int heardCount = 0;
};

}  // namespace

TEST_F(CisternTest, AHardHitSetsItAlightAndTheRepairTheRespawnAndACarChangePutItBack) {
    // Above the 3 m/s at which a dent is reported but too slow to light the fire, so the two
    // limits are shown to be separate.
    Hit(4.5f);
    EXPECT_GT(heardCount, 0);
    EXPECT_FALSE(fire->ActiveSelf()) << "a hit at 4.5 m/s leaves it whole";

    Hit(9);
    EXPECT_TRUE(fire->ActiveSelf());
    tank->SetPosition({9, 0, 1});
    CollisionManager::instance->repairAll();
    EXPECT_FALSE(fire->ActiveSelf()) << "the whole repair";
    EXPECT_EQ(tank->Position(), Vec3(8, 0, 0));

    // The crate is again aimed at x = 8, so this hit relies on the repair having moved the tank
    // back, and it shows that a repaired cistern can catch fire again.
    Hit(9);
    ASSERT_TRUE(fire->ActiveSelf());
    resetButton::OnResetCar.Raise();
    EXPECT_FALSE(fire->ActiveSelf()) << "the respawn";

    // Lit by hand, since only the putting out is tested here. The wait below ends when the car
    // change does, or after ten seconds.
    fire->SetActive(true);
    gameplayManager::instance->loadNewCar(kCar);
    for (int i = 0; i < 600 && gameplayManager::IsChangingCar(); ++i) Run(1.0 / 60);
    EXPECT_FALSE(fire->ActiveSelf()) << "a car change";
}

TEST_F(CisternTest, ADentedPropIsPutBackByTheWholeRepairAndByTheRespawn) {
    engine::Object& sign = engine::NewObject("road sign");
    sign.SetPosition({8, 0, 0});
    sign.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        box.SetSize({2, 2, 0.4f});
        box.SetCentre({0, 1, 0});
    });
    ObjectDeformation& signDents = DentedSheet(sign, 8);
    // The sign takes over the tank's exact place and has no `Cistern`, so whatever restores it is
    // the deformation's own doing. From here on `tank`, `fire` and `cistern` point at destroyed
    // objects and must not be used.
    engine::Destroy(*tank);
    Run(0.1);
    const std::vector<Vec3> rest = signDents.DentedMesh()->positions;
    dents = &signDents;
    // The plus turns each lambda into a plain function pointer; two lambdas have different types
    // and could not share one list. The second pass also needs the first repair to have worked, as
    // it compares with the same rest shape.
    for (auto repair : {+[] { CollisionManager::instance->repairAll(); }, +[] { resetButton::Repair(nullptr); }}) {
        Hit(9);
        ASSERT_GT(Compare(rest, signDents.DentedMesh()->positions).count, 0);
        repair();
        EXPECT_EQ(Compare(rest, signDents.DentedMesh()->positions).count, 0);
    }
}
