#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/contact.h"
#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

std::vector<std::string> journal;

/// Writes "<object>.<event> <other object>" for every trigger and contact call it gets.
class Listener : public Component {
public:
    Contact lastContact;

private:
    void Note(const char* what, const Collider& other) {
        journal.push_back(Owner().name + "." + what + " " + other.Owner().name);
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnContactEnter(const Contact& contact) override {
        lastContact = contact;
        Note("touch", *contact.collider);
    }
    void OnContactExit(const Contact& contact) override { Note("part", *contact.collider); }
};

class EventsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        journal.clear();
    }
    static Object& Trigger(Vec3 position, Vec3 size) {
        Object& zone = StaticBox(position, size, "zone");
        zone.Get<BoxCollider>()->SetTrigger(true);
        zone.Add<Listener>();
        return zone;
    }
    /// Runs a kinematic cart of `parts` boxes in a row, 1 m apart, along x from -10 m to 10 m through the zone.
    static void ExpectEachPartOfACartEntersAndLeavesOnce(int parts, float height) {
        Object& cart = NewObject("cart");
        cart.SetPosition({-10, height, 0});
        cart.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
        std::vector<std::string> order;
        for (int i = 0; i < parts; ++i) {
            order.push_back("part" + std::to_string(i));
            Object& part = NewObject(order.back(), &cart);
            part.SetLocalPosition({(parts - 1) * 0.5f - static_cast<float>(i), 0, 0});
            part.Add<BoxCollider>([](BoxCollider& box) { box.SetSize(Vec3(0.5f)); });
        }
        for (float x = -10; x <= 10; x += 0.25f) {
            cart.SetPosition({x, height, 0});
            Steps(1);
        }
        std::vector<std::string> entered, left;
        for (const std::string& line : journal) {
            if (line.rfind("zone.enter ", 0) == 0) entered.push_back(line.substr(11));
            if (line.rfind("zone.exit ", 0) == 0) left.push_back(line.substr(10));
        }
        EXPECT_EQ(entered, order);
        EXPECT_EQ(left, order);
    }
    static MeshCollider& MeshGround(std::shared_ptr<Mesh> mesh) {
        Object& ground = NewObject("ground");
        return ground.Add<MeshCollider>([&](MeshCollider& c) { c.SetMesh(mesh); });
    }
    /// A kinematic car at `position` with a 1 m trigger volume turned by `yaw` degrees and a listener on the volume.
    static Object& CarWithVolume(Vec3 position, float yaw = 30) {
        Object& car = NewObject("car");
        car.SetPosition(position);
        car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
        Object& volume = NewObject("volume", &car);
        volume.SetLocalEulerAngles({0, yaw, 0});
        volume.Add<BoxCollider>([](BoxCollider& box) { box.SetTrigger(true); });
        volume.Add<Listener>();
        return car;
    }
    static RigidBody& KinematicProbe(Vec3 position) {
        Object& probe = NewObject("probe");
        probe.SetPosition(position);
        probe.Add<SphereCollider>([](SphereCollider& sphere) { sphere.SetRadius(0.5f); });
        probe.Add<Listener>();
        return probe.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    }
};

TEST_F(EventsTest, AKinematicBodyEnteringAndLeavingAStaticTriggerReportsBothWaysOnce) {
    Trigger({0, 0, 0}, {2, 2, 2});
    RigidBody& probe = KinematicProbe({5, 0, 0});
    Steps(2);
    EXPECT_TRUE(journal.empty());
    probe.Owner().SetPosition({0, 0, 0});
    Steps(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone.enter probe", "probe.enter zone"}));
    journal.clear();
    probe.Owner().SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone.exit probe", "probe.exit zone"}));
}

TEST_F(EventsTest, ATriggerOnAStillBodyStaysInStillGroundAndHearsEitherOfThemMoveOff) {
    // A square slab turned by 45 degrees: a box standing in a corner of its bounds, off the slab, meets its bounds
    // alone, so only a test of the shapes tells the two apart.
    Object& ground = StaticBox({0, -1, 0}, {10, 2, 10}, "ground");
    ground.SetEulerAngles({0, 45, 0});
    Object& point = NewObject("point");
    point.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    point.Add<BoxCollider>([](BoxCollider& box) {
        box.SetSize({1, 4, 1});
        box.SetTrigger(true);
    });
    point.Add<Listener>();
    Steps(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"point.enter ground"})) << "once, however long both stand";
    journal.clear();
    ground.SetPosition({-5, -1, -5});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"point.exit ground"})) << "the ground moved from under it";
    journal.clear();
    ground.SetPosition({0, -1, 0});
    Steps(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"point.enter ground"})) << "and back";
    journal.clear();
    point.SetPosition({5, 0, 5});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"point.exit ground"})) << "the point moved off it";
}

TEST_F(EventsTest, StillTriggersMadeOrMovedAroundABodyReportItAndQueriesSeeThemOnlyWhenAsked) {
    // A field of zones far off, so that the triggers' own part of the broadphase is a real tree.
    for (int i = 0; i < 200; ++i)
        StaticBox({40.0f + (i % 20) * 3, 0, (i / 20) * 3.0f}, Vec3(2), "far").Get<BoxCollider>()->SetTrigger(true);
    RigidBody& probe = KinematicProbe({0, 0, 0});
    // The probe trembles by a millimetre, so that it stays awake (a sleeping body keeps the triggers it was in).
    auto stepsAwake = [&probe](int steps) {
        for (int step = 0; step < steps; ++step) {
            probe.Owner().SetPosition({step % 2 ? 0.001f : 0, 0, 0});
            Steps(1);
        }
    };
    stepsAwake(3);

    // The probe came first, so it hears first.
    Object& made = Trigger({0, 0, 0}, {2, 2, 2});
    stepsAwake(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.enter zone", "zone.enter probe"})) << "made around it";
    journal.clear();
    made.SetPosition({0, 10, 0});
    stepsAwake(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.exit zone", "zone.exit probe"})) << "moved off it";
    journal.clear();
    made.SetPosition({0, 0.5f, 0});
    stepsAwake(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.enter zone", "zone.enter probe"})) << "moved onto it";

    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({49, 5, 6}, {0, -1, 0}, hit)) << "a query that ignores triggers";
    ASSERT_TRUE(Physics::Raycast({49, 5, 6}, {0, -1, 0}, hit, 10, Physics::kAllLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider->Owner().name, "far");
    EXPECT_EQ(Physics::OverlapSphere({49, 0, 6}, 0.5f, Physics::kAllLayers, QueryTriggers::Collide).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({49, 0, 6}, 0.5f).empty());

    // A zone on a layer the probe does not meet reports it once the layers are made to meet.
    constexpr int kZoneLayer = 24;  // meets nothing
    made.SetPosition({0, 10, 0});
    Object& apart = Trigger({0, 0, 0}, {3, 3, 3});
    apart.SetLayer(kZoneLayer);
    stepsAwake(2);
    journal.clear();
    Physics::SetLayersCollide(kZoneLayer, probe.Owner().Layer(), true);
    stepsAwake(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.enter zone", "zone.enter probe"}));
}

TEST_F(EventsTest, ATurnedZoneHoldsWhatIsInsideItAndNotWhatIsOnlyInsideItsBounds) {
    struct Case {
        Vec3 at;
        bool inside;
    };
    // A 10 m square zone turned 45 degrees: its corners reach 7.07 m along the axes, its sides pass 5 m from the
    // centre along the diagonals.
    // The probe is a ball of 0.5 m: at 3.88 m on each axis it reaches 1.3 cm over a side, at 3.9 m it stops 1.5 cm
    // short of it.
    for (Case c :
         {Case{{0, 0, 0}, true}, Case{{2, 1, -2}, true}, Case{{4.8f, 0, 4.8f}, false}, Case{{3.3f, 0, 3.3f}, true},
          Case{{6.9f, 0, 0}, true}, Case{{3.88f, 0, 3.88f}, true}, Case{{3.9f, 0, 3.9f}, false}}) {
        journal.clear();
        Object& zone = Trigger({0, 0, 0}, {10, 4, 10});
        zone.SetEulerAngles({0, 45, 0});
        RigidBody& probe = KinematicProbe({40, 0, 0});
        Steps(2);
        probe.Owner().SetPosition(c.at);
        Steps(2);
        EXPECT_EQ(!journal.empty(), c.inside) << c.at.x << ", " << c.at.z;
        Destroy(zone);
        Destroy(probe.Owner());
        Steps(1);
    }
}

TEST_F(EventsTest, AKinematicTriggerMeetsAKinematicBody) {
    Object& zone = Trigger({0, 0, 0}, {2, 2, 2});
    zone.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    RigidBody& probe = KinematicProbe({5, 0, 0});
    Steps(2);
    zone.SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone.enter probe", "probe.enter zone"}));
    (void)probe;
}

TEST_F(EventsTest, ATriggerThatHearsBodiesOnlyPassesOverStillGroundAndStillHearsABody) {
    StaticBox({0, -1, 0}, {20, 2, 20}, "ground");
    Object& car = CarWithVolume({0, 0, 0}, 0);
    car.Find("volume")->Get<BoxCollider>()->SetHearsBodiesOnly(true);
    RigidBody& probe = KinematicProbe({5, 0, 0});
    Steps(2);
    car.SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.enter probe", "probe.enter volume"}))
        << "the ground it stands in is not heard, the body driven into is";
    journal.clear();
    car.Find("volume")->Get<BoxCollider>()->SetHearsBodiesOnly(false);
    Steps(2);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "volume.enter ground"), journal.end())
        << "told to hear everything again, it finds the ground at once";
    (void)probe;
}

TEST_F(EventsTest, ATriggerOnAChildReportsToItsObjectAndToItsBodysObject) {
    Object& car = NewObject("car");
    car.SetPosition({5, 0, 0});
    car.Add<Listener>();
    car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Object& volume = NewObject("volume", &car);
    volume.Add<BoxCollider>([](BoxCollider& box) { box.SetTrigger(true); });
    volume.Add<Listener>();
    StaticBox({0, 0, 0}, {1, 1, 1}, "post");
    Steps(1);
    car.SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.enter post", "car.enter post"}));
}

TEST_F(EventsTest, EachPartOfABodyPassingThroughATriggerEntersAndLeavesOnce) {
    Trigger({0, 0, 0}, {2, 2, 2});
    ExpectEachPartOfACartEntersAndLeavesOnce(6, 0);  // more than one manifold holds points
}

TEST_F(EventsTest, AVolumeOverAMeshGroundEntersWhenItTouchesAndLeavesWhenLifted) {
    MeshGround(TiledFloor(8, 1));
    Object& car = CarWithVolume({0.3f, 0.6f, 0.2f});  // the 1 m volume 0.1 m above the floor
    struct Case {
        float height;  ///< of the volume's centre
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {0.6f, {}},
        {0.45f, {"volume.enter ground"}},
        {0.2f, {}},                       // deeper in: still the same meeting
        {0.52f, {"volume.exit ground"}},  // 2 cm clear
        {0.6f, {}},
        {-0.2f, {"volume.enter ground"}},
    };
    Steps(2);
    for (const Case& c : cases) {
        journal.clear();
        car.SetPosition({0.3f, c.height, 0.2f});
        Steps(2);
        EXPECT_EQ(journal, c.events) << c.height;
    }
}

TEST_F(EventsTest, AVolumeSlidingOverAMeshGroundStaysInsideFromTriangleToTriangle) {
    MeshGround(TiledFloor(8, 1));
    Object& car = CarWithVolume({-3, 0.45f, -2.5f});  // 5 cm into the floor
    for (float x = -3; x <= 3; x += 0.05f) {
        car.SetPosition({x, 0.45f, -2.5f + (x + 3) * 0.8f});  // diagonally over some thirty triangles
        Steps(1);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.enter ground"}));
    journal.clear();
    car.SetPosition({3, 0.52f, 2.3f});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.exit ground"}));
}

TEST_F(EventsTest, AVolumeOnAMeshGroundLeavesItWhenTheGroundSinksAwayAndMeetsItAgainOnItsReturn) {
    Object& ground = MeshGround(TiledFloor(8, 1)).Owner();
    CarWithVolume({0.3f, 0.45f, 0.2f});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.enter ground"}));
    journal.clear();
    ground.SetPosition({0, -0.2f, 0});  // every triangle where it was, in the ground's own frame
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.exit ground"}));
    journal.clear();
    ground.SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"volume.enter ground"}));
}

TEST_F(EventsTest, AVolumeBesideATrianglesSlantedEdgeMeetsItOnlyOnceItReachesOver) {
    // One flat triangle whose long edge runs along x + z = 6 m, and an upright volume whose nearest corner lies
    // `gap` beyond that edge: the triangle's plane cuts the volume, and their bounds overlap.
    auto triangle = std::make_shared<Mesh>();
    triangle->positions = {{0, 0, 0}, {0, 0, 6}, {6, 0, 0}};
    triangle->subMeshes.push_back({0, 1, 2});
    triangle->MarkChanged();
    MeshGround(triangle);
    struct Case {
        float gap;  ///< metres
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {0.2f, {}},
        {0.02f, {}},
        {-0.02f, {"volume.enter ground"}},
        {0.02f, {"volume.exit ground"}},  // the triangle it touched is still under part of the volume's plane
        {-2, {"volume.enter ground"}},    // wholly over the triangle
        {-0.2f, {}},
        {0.2f, {"volume.exit ground"}},
    };
    Object& car = CarWithVolume({10, 0, 10}, 0);
    Steps(1);
    for (const Case& c : cases) {
        journal.clear();
        float centre = 3.5f + c.gap * std::sqrt(0.5f);
        car.SetPosition({centre, 0, centre});
        Steps(2);
        EXPECT_EQ(journal, c.events) << c.gap;
    }
}

TEST_F(EventsTest, AHullVolumeMeetsBoxesWhereItReachesIntoThemAndNotWhereItIsOnlyInsideTheirBounds) {
    // A floor 8 m square and 1 m deep, its top at 0, turned 45 degrees: its corners reach 5.66 m along the axes.
    StaticBox({0, -0.5f, 0}, {8, 1, 8}, "ground").SetEulerAngles({0, 45, 0});
    // Far off, a thin upright post whose faces lie 0.1 m either side of x = 20.
    StaticBox({20, 0, 0}, {0.2f, 4, 0.2f}, "post");
    // A kinematic car whose trigger volume is a hull of six points, a diamond of radius 1 m.
    auto diamond = std::make_shared<Mesh>();
    diamond->positions = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    diamond->MarkChanged();
    Object& car = NewObject("car");
    car.SetPosition({0, 10, 0});
    car.Add<RigidBody>([](RigidBody& body) { body.SetKinematic(true); });
    Object& volume = NewObject("volume", &car);
    volume.Add<MeshCollider>([&](MeshCollider& hull) {
        hull.SetConvex(true);
        hull.SetMesh(diamond);
        hull.SetTrigger(true);
    });
    volume.Add<Listener>();
    struct Case {
        float scale;
        Vec3 at;  ///< the diamond's centre
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {1, {0, 1.02f, 0}, {}},                       // its lowest point 2 cm over the floor
        {1, {0, 0.95f, 0}, {"volume.enter ground"}},  // 5 cm into it
        // Beside the turned floor's corner, in its bounds and level with it, 0.38 m clear of its side: its points
        // lie inside the square the floor would be unturned.
        {1, {3.6f, -0.5f, 3.6f}, {"volume.exit ground"}},
        // The post's edge 0.1 m into one of its faces, none of its points inside the post.
        {1, {19.4f, 0, 0}, {"volume.enter post"}},
        {1, {18.8f, 0, 0}, {"volume.exit post"}},
        // Halved: where its lowest point would lie 48 cm into the floor unscaled, it stands 2 cm over it.
        {0.5f, {0, 0.52f, 0}, {}},
        {0.5f, {0, 0.45f, 0}, {"volume.enter ground"}},
    };
    Steps(2);
    for (const Case& c : cases) {
        journal.clear();
        volume.SetLocalScale(Vec3(c.scale));
        car.SetPosition(c.at);
        Steps(2);
        EXPECT_EQ(journal, c.events) << c.scale << " at " << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
}

TEST_F(EventsTest, EachPartOfABodyCrossingAMeshTriggerEntersAndLeavesOnce) {
    Object& zone = NewObject("zone");
    zone.Add<MeshCollider>([](MeshCollider& c) {
        c.SetMesh(TiledFloor(4, 1));
        c.SetTrigger(true);
    });
    zone.Add<Listener>();
    ExpectEachPartOfACartEntersAndLeavesOnce(4, 0.1f);
}

TEST_F(EventsTest, SwitchingAColliderOffRaisesNoEndAndAssigningATriggersMeshReportsAnew) {
    Object& zone = NewObject("zone");
    auto mesh = TiledFloor(2, 2);
    MeshCollider& collider = zone.Add<MeshCollider>([&](MeshCollider& c) {
        c.SetConvex(true);
        c.SetTrigger(true);
        c.SetMesh(mesh);
    });
    zone.Add<Listener>();
    RigidBody& probe = KinematicProbe({0, 0.2f, 0});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone.enter probe", "probe.enter zone"}));
    journal.clear();
    collider.SetMesh(mesh);
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone.enter probe", "probe.enter zone"}));
    journal.clear();
    probe.Owner().Get<SphereCollider>()->SetEnabled(false);
    Steps(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventsTest, AContactsNormalPointsIntoTheReceiverAndRelativeVelocityIsTheOthersMinusOwn) {
    Object& ground = StaticBox({0, -0.5f, 0}, {20, 1, 20}, "ground");
    ground.Add<Listener>();
    RigidBody& crate = DynamicBox({0, 0.6f, 0}, {1, 1, 1});
    crate.Owner().Add<Listener>();
    crate.SetVelocity({0, -2, 0});
    Steps(10);
    ASSERT_GE(journal.size(), 2u);
    const Contact& onCrate = crate.Owner().Get<Listener>()->lastContact;
    ASSERT_FALSE(onCrate.points.empty());
    EXPECT_EQ(onCrate.collider.Get(), ground.Get<BoxCollider>());
    EXPECT_FALSE(onCrate.body);
    EXPECT_NEAR(onCrate.points[0].normal.y, 1, 1e-3f);  // from the ground into the crate
    EXPECT_GT(onCrate.relativeVelocity.y, 0.5f);        // the ground's (zero) minus the crate's falling speed
    EXPECT_GT(onCrate.impulse.y, 0);
    const Contact& onGround = ground.Get<Listener>()->lastContact;
    ASSERT_FALSE(onGround.points.empty());
    EXPECT_NEAR(onGround.points[0].normal.y, -1, 1e-3f);
    EXPECT_EQ(onGround.body.Get(), &crate);
    EXPECT_LT(onGround.relativeVelocity.y, -0.5f);
}

TEST_F(EventsTest, TheContactHookCanDropContactsAndSetTheirSeparation) {
    StaticBox({0, -0.5f, 0}, {20, 1, 20}, "ground");
    RigidBody& dropped = DynamicBox({-3, 0.5f, 0}, {1, 1, 1});
    RigidBody& kept = DynamicBox({3, 0.5f, 0}, {1, 1, 1});
    dropped.Owner().Get<BoxCollider>()->SetModifiesContacts(true);
    kept.Owner().Get<BoxCollider>()->SetModifiesContacts(true);
    int calls = 0;
    auto hook = [&](std::vector<ModifiableContactPair>& pairs) {
        for (ModifiableContactPair& pair : pairs) {
            ++calls;
            bool drop = pair.collider == dropped.Owner().Get<BoxCollider>();
            for (ModifiableContactPoint& point : pair.points) {
                if (!drop) {
                    EXPECT_NEAR(point.normal.y, 1, 1e-3f);  // into the flagged collider
                }
                point.separation = 0;
                point.ignored = drop;
            }
        }
    };
    int key = 0;
    Object& owner = NewObject("hook owner");
    Physics::ContactHook().Add(&owner, &key, hook);
    Steps(50);
    EXPECT_GT(calls, 0);
    EXPECT_LT(dropped.Owner().Position().y, -1);  // fell through the ground
    EXPECT_NEAR(kept.Owner().Position().y, 0.5f, 0.03f);
    Physics::ContactHook().RemoveAll(&owner);
}

}  // namespace

namespace {

/// Counts the steps of contact it hears of, and nothing else.
class StayCounter : public Component {
public:
    int stays = 0;

private:
    void OnContactStay(const Contact&) override { ++stays; }
};

/// Notes only the ends of its contacts.
class PartingNoter : public Component {
private:
    void OnContactExit(const Contact& contact) override {
        journal.push_back(Owner().name + ".parted " + contact.collider->Owner().name);
    }
};

/// At its first step of contact switches off the collider it is given, and notes every step it stays.
class SwitchOffOnStay : public Component {
public:
    Collider* target = nullptr;

private:
    void OnContactStay(const Contact&) override {
        if (target) target->SetEnabled(false);
        target = nullptr;
        journal.push_back(Owner().name + ".stay");
    }
};

}  // namespace

TEST_F(EventsTest, EachComponentHearsTheCallsItOverridesWhateverItsNeighboursLeaveOut) {
    StaticBox({0, -0.5f, 0}, {20, 1, 20}, "ground");
    RigidBody& crate = DynamicBox({0, 0.5f, 0}, {1, 1, 1});
    crate.SetConstraints(FreezeAll);
    StayCounter& early = crate.Owner().Add<StayCounter>();
    crate.Owner().Add<Listener>();
    crate.Owner().Add<PartingNoter>();
    Steps(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"crate.touch ground"}));
    EXPECT_GE(early.stays, 15);
    // Made after the others were found to leave the stay out: it hears every step from its first on.
    StayCounter& late = crate.Owner().Add<StayCounter>();
    int before = early.stays;
    Steps(10);
    EXPECT_EQ(late.stays, 10);
    EXPECT_EQ(early.stays, before + 10);
    crate.SetKinematic(true);
    crate.Owner().SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"crate.touch ground", "crate.part ground", "crate.parted ground"}));
    EXPECT_EQ(late.stays, 10);
}

TEST_F(EventsTest, AColliderSwitchedOffByACallHearsTheRestOfItsStepAndBeginsAnewWhenSwitchedOn) {
    StaticBox({0, -0.5f, 0}, {20, 1, 20}, "ground");
    RigidBody& first = DynamicBox({-3, 0.5f, 0}, {1, 1, 1});
    first.Owner().name = "first";
    RigidBody& second = DynamicBox({3, 0.5f, 0}, {1, 1, 1});
    second.Owner().name = "second";
    for (RigidBody* crate : {&first, &second}) crate->SetConstraints(FreezeAll);
    second.Owner().Add<Listener>();
    second.Owner().Add<SwitchOffOnStay>();
    Collider& secondBox = *second.Owner().Get<BoxCollider>();
    // The first crate's pair comes first in each step: its first stay switches the second crate's collider off.
    first.Owner().Add<SwitchOffOnStay>().target = &secondBox;
    for (int frame = 0; frame < 10 && secondBox.Enabled(); ++frame) Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second.touch ground", "first.stay", "second.stay"}));
    journal.clear();
    Steps(5);  // gone without an end
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first.stay"), static_cast<long>(journal.size()));
    EXPECT_GE(journal.size(), 4u);
    journal.clear();
    secondBox.SetEnabled(true);
    Steps(5);
    std::erase(journal, "first.stay");
    EXPECT_EQ(journal[0], "second.touch ground");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "second.stay"), static_cast<long>(journal.size()) - 1);
}
