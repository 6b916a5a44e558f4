// Ready-made copies under tags: made once, handed out earliest-free first, grown when all are busy, destroyed copies
// dropped, and an explosion that gives itself back after its lifetime.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/pool/explosion.h"
#include "game/pool/object_pool.h"
#include "game/pool/pool_object.h"
#include "support/engine_test.h"

using engine::Object;
using engine::Vec3;

namespace {

/// Writes down where its copy stood when it was switched on and when it heard it was handed out.
class SpawnNotes : public engine::Component, public IPoolObject {
public:
    // The position is read at the moment of each call, so comparing the two lists shows whether
    // the copy was placed before or after it was switched on.
    std::vector<Vec3> enabledAt, spawnedAt;
    void OnObjectSpawn() override { spawnedAt.push_back(Owner().Position()); }

private:
    void OnEnable() override { enabledAt.push_back(Owner().Position()); }
};

// Pools are given the addresses of `road` and `blast`, so the templates are members here and stay
// alive for as long as a test uses its pools.
class ObjectPoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Copies take their name from the part of the path after the slash, hence "piece" in the
        // names checked below.
        road = {"road/piece", [](Object& root) { root.Add<SpawnNotes>(); }};
        blast = {"effects/explosion", [](Object& root) { root.Add<Explosion>(); }};
    }
    ObjectPool& Pool(std::vector<ObjectPool::Pool> pools, const char* name = "pool") {
        // Filling _pools inside the callback lets the pool make its copies while it is being
        // added, which is why tests can read Copies() without running a frame.
        return engine::NewObject(name).Add<ObjectPool>([&](ObjectPool& p) { p._pools = std::move(pools); });
    }
    static std::vector<std::string> Names(const std::vector<Object*>& copies) {
        std::vector<std::string> names;
        // An empty entry is written out, not skipped, so a destroyed copy left in the pool would
        // show in a comparison.
        for (Object* copy : copies) names.push_back(copy ? copy->name : "(gone)");
        return names;
    }

    engine::Template road, blast;
};

}  // namespace

TEST_F(ObjectPoolTest, CopiesAreMadeUpFrontSwitchedOffUnderAHolderNamedAfterTheTag) {
    Object& top = engine::NewObject("pools");
    ObjectPool& pool = engine::NewObject("pool").Add<ObjectPool>([&](ObjectPool& p) {
        p._pools = {{"Straight", &road, 3}};
        p._poolGORoot = &top;
    });
    std::vector<Object*> copies = pool.Copies("Straight");
    // Copies made up front get a number from 0 after the name, with two spaces between.
    EXPECT_EQ(Names(copies), (std::vector<std::string>{"piece  0", "piece  1", "piece  2"}));
    for (Object* copy : copies) {
        EXPECT_FALSE(copy->ActiveSelf());
        ASSERT_NE(copy->Parent(), nullptr);
        EXPECT_EQ(copy->Parent()->name, "Straight");
        EXPECT_EQ(copy->Parent()->Parent(), &top);
    }
}

TEST_F(ObjectPoolTest, TheEarliestMadeFreeCopyIsHandedOutAndABusyTagGrowsForGood) {
    ObjectPool& pool = Pool({{"Straight", &road, 3}});
    // Taken before anything is handed out, to have the order in which the copies were made to
    // compare with.
    std::vector<Object*> copies = pool.Copies("Straight");
    Object* a = pool.SpawnFromPool("Straight", nullptr);
    EXPECT_EQ(a, copies[0]);
    EXPECT_EQ(a->Parent(), nullptr) << "handed out to the scene's top level";
    Object* b = pool.SpawnFromPool("Straight", nullptr);
    Object* c = pool.SpawnFromPool("Straight", nullptr);
    EXPECT_EQ(b, copies[1]);
    EXPECT_EQ(c, copies[2]);

    // All three copies are switched on and count as busy, so this request has to make a new one
    // instead of taking one back.
    Object* d = pool.SpawnFromPool("Straight", nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->ActiveSelf());
    EXPECT_EQ(pool.Copies("Straight").size(), 4u) << "the fourth copy is kept";
    EXPECT_EQ(d->name, "piece") << "a grown copy keeps the name it was made with";

    // Switching a copy off is all it takes to give it back. With the first and third both free,
    // the order of making decides, not which was freed last.
    a->SetActive(false);
    c->SetActive(false);
    EXPECT_EQ(pool.SpawnFromPool("Straight", nullptr), a) << "A and C free: A";
}

TEST_F(ObjectPoolTest, ATagOfSizeZeroMakesItsFirstCopyOnRequestAndReusesIt) {
    ObjectPool& pool = Pool({{"TimeBonus", &road, 0}});
    EXPECT_TRUE(pool.Copies("TimeBonus").empty());
    // The rotation is written w first, so {1, 0, 0, 0} means no turn.
    Object* first = pool.SpawnFromPool("TimeBonus", {0, 0, 10}, {1, 0, 0, 0}, nullptr);
    ASSERT_NE(first, nullptr);
    first->SetActive(false);
    // The copy made on request has joined the pool, so once switched off it serves the next
    // request and the count stays at 1.
    EXPECT_EQ(pool.SpawnFromPool("TimeBonus", {0, 0, 20}, {1, 0, 0, 0}, nullptr), first);
    EXPECT_EQ(pool.Copies("TimeBonus").size(), 1u);
}

TEST_F(ObjectPoolTest, ADestroyedCopyIsDroppedForGoodAndNeverHandedOut) {
    ObjectPool& pool = Pool({{"Straight", &road, 3}});
    std::vector<Object*> copies = pool.Copies("Straight");
    for (int i = 0; i < 3; ++i) pool.SpawnFromPool("Straight", nullptr);
    // The copy is marked to go but not yet gone, since no frame has run. Copy 0 is busy, 1 is
    // going and 2 is free, so the next request may only give 2.
    engine::Destroy(*copies[1]);
    copies[2]->SetActive(false);
    EXPECT_EQ(pool.SpawnFromPool("Straight", nullptr), copies[2]) << "not the copy that is going";
    Frames(1, 1.0 / 60);
    copies[0]->SetActive(false);
    EXPECT_EQ(pool.SpawnFromPool("Straight", nullptr), copies[0]);
    // Two are left and no new one was made; the survivors keep their names, so the numbers now
    // have a gap.
    EXPECT_EQ(Names(pool.Copies("Straight")), (std::vector<std::string>{"piece  0", "piece  2"}));
}

TEST_F(ObjectPoolTest, AHandedOutCopyIsSwitchedOnWhereItWasThenPlacedThenTold) {
    ObjectPool& pool = Pool({{"Straight", &road, 1}});
    Object* copy = pool.Copies("Straight")[0];
    // Moves the copy while it is off, so that its old place differs both from the origin and from
    // where it will be sent.
    copy->SetPosition({1, 2, 3});
    const engine::Quat turned = engine::FromEuler({0, 90, 0});
    Object& parent = engine::NewObject("road");
    ASSERT_EQ(pool.SpawnFromPool("Straight", {0, 0, 500}, turned, &parent), copy);
    SpawnNotes& notes = *copy->Get<SpawnNotes>();
    ASSERT_EQ(notes.enabledAt.size(), 2u) << "once when made, once when handed out";
    // The copy wakes at its old place, so code that runs on enabling must not rely on the new
    // position. The spawn call comes after the move and is the one that may.
    EXPECT_EQ(notes.enabledAt[1], Vec3(1, 2, 3));
    EXPECT_EQ(notes.spawnedAt, std::vector<Vec3>{Vec3(0, 0, 500)});
    EXPECT_EQ(copy->Parent(), &parent);
    EXPECT_LT(engine::Angle(copy->Rotation(), turned), 0.01f);
}

TEST_F(ObjectPoolTest, AnUnknownTagOrAMissingPoolGivesNothingAndSaysSo) {
    ObjectPool& pool = Pool({{"Straight", &road, 1}});
    EXPECT_EQ(pool.SpawnFromPool("Bridge", nullptr), nullptr);
    EXPECT_EQ(pool.SpawnFromPool("Bridge", {0, 0, 0}, {1, 0, 0, 0}, nullptr), nullptr);
    const std::vector<std::string>& warnings = testing_support::WarningLines();
    // One warning from each of the two ways to spawn. The text is compared whole, so the spelling
    // here has to match the pool's exactly.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Pool with tag Bridge dosn't exist"), 2);

    // A tag kept without a template gives nothing rather than a copy of nothing.
    ObjectPool& bare = Pool({{"Ramp", nullptr, 2}}, "second pool");
    EXPECT_EQ(bare.SpawnFromPool("Ramp", nullptr), nullptr);

    engine::Destroy(pool.Owner());
    engine::Destroy(bare.Owner());
    Frames(1, 1.0 / 60);
    // With both pools destroyed there is no shared one left, and the request gives null without
    // logging an error.
    EXPECT_EQ(ObjectPool::SpawnShared("Explosion", {0, 0, 0}, {1, 0, 0, 0}), nullptr);
    EXPECT_EQ(testing_support::ErrorLines().size(), 0u);
}

TEST_F(ObjectPoolTest, TheFirstLivePoolIsTheSharedOneUntilItIsGone) {
    ObjectPool& first = Pool({{"Explosion", &blast, 1}});
    ObjectPool& second = Pool({{"Explosion", &blast, 1}}, "second pool");
    EXPECT_EQ(ObjectPool::instance.Get(), &first);
    // `second` is alive all along, yet it does not move up when the shared pool goes. The place is
    // taken when a pool is made and finds it empty, so it falls to `next`.
    engine::Destroy(first.Owner());
    Frames(1, 1.0 / 60);
    ObjectPool& next = Pool({{"Explosion", &blast, 1}}, "next scene's pool");
    EXPECT_EQ(ObjectPool::instance.Get(), &next) << "the next pool made takes over from the destroyed one";
    EXPECT_NE(ObjectPool::instance.Get(), &second);
    EXPECT_NE(ObjectPool::SpawnShared("Explosion", {0, 1, 0}, {1, 0, 0, 0}), nullptr);
}

TEST_F(ObjectPoolTest, PoolsAddedLaterRunEachCopysStepsOnceAndIgnoreAKnownTag) {
    Object& top = engine::NewObject("pools");
    ObjectPool& pool = engine::NewObject("pool").Add<ObjectPool>([&](ObjectPool& p) {
        p._pools = {{"Straight", &road, 1}};
        p._poolGORoot = &top;
    });
    engine::Template stored{"road/stored", [](Object& root) {
                                root.Add<SpawnNotes>();
                                // The template leaves its own root off, so a copy would not be
                                // enabled merely by being made. The pool has to see to it once,
                                // and still hand the copy back switched off.
                                root.SetActive(false);
                            }};
    pool.AddObjToPool("Curve", &stored, 2);
    // The known tag keeps its single copy and its own template; none of the five asked for are
    // made, and no second entry joins _pools.
    pool.AddObjToPool("Straight", &stored, 5);
    std::vector<Object*> curves = pool.Copies("Curve");
    ASSERT_EQ(curves.size(), 2u);
    for (Object* copy : curves) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Get<SpawnNotes>()->enabledAt.size(), 1u) << "created and enabled once though stored off";
        EXPECT_EQ(copy->Parent()->Parent(), &top);
    }
    EXPECT_EQ(pool.Copies("Straight").size(), 1u) << "a known tag is left as it is";
    EXPECT_EQ(pool._pools.size(), 2u);
}

TEST_F(ObjectPoolTest, AnExplosionGivesItselfBackAfterItsLifetimeOfGameTime) {
    ObjectPool& pool = Pool({{"Explosion", &blast, 1}});
    Object* boom = pool.SpawnFromPool("Explosion", {0, 0, 0}, {1, 0, 0, 0}, nullptr);
    ASSERT_NE(boom, nullptr);
    // Eleven steps of 0.25 s make 2.75 s, just under the lifetime of 3 s; the twelfth reaches it.
    Frames(11, 0.25);
    EXPECT_TRUE(boom->ActiveSelf()) << "2.75 s";
    Frames(1, 0.25);
    EXPECT_FALSE(boom->ActiveSelf()) << "3 s";

    engine::Time::SetScale(0.5f);
    EXPECT_EQ(pool.SpawnFromPool("Explosion", {0, 0, 0}, {1, 0, 0, 0}, nullptr), boom);
    // At half speed twelve steps count as 1.5 s. The six at full speed further down add the other
    // 1.5 s.
    Frames(12, 0.25);
    EXPECT_TRUE(boom->ActiveSelf()) << "slow motion: 3 s of real time is 1.5 s of game time";
    engine::Time::SetScale(1);
    Frames(6, 0.25);
    EXPECT_FALSE(boom->ActiveSelf());

    EXPECT_EQ(pool.SpawnFromPool("Explosion", {0, 0, 0}, {1, 0, 0, 0}, nullptr), boom);
    // Switched off by hand after 2 s and handed out again. A wait left over from the first time
    // would end after 1 s more, well inside the eleven frames below, so the old wait has to be
    // dropped with the hand-back.
    Frames(8, 0.25);
    boom->SetActive(false);
    EXPECT_EQ(pool.SpawnFromPool("Explosion", {0, 0, 0}, {1, 0, 0, 0}, nullptr), boom);
    Frames(11, 0.25);
    EXPECT_TRUE(boom->ActiveSelf()) << "handed out again, it waits a full lifetime anew";
    Frames(1, 0.25);
    EXPECT_FALSE(boom->ActiveSelf());
}

TEST_F(ObjectPoolTest, ATagKeptTwiceIsKeptByItsFirstDescriptionWithAWarning) {
    // The second entry differs in both template and size, so a mix of the two would show in the
    // names or in the count.
    ObjectPool& pool = Pool({{"Straight", &road, 2}, {"Straight", &blast, 3}});
    std::vector<Object*> copies = pool.Copies("Straight");
    EXPECT_EQ(Names(copies), (std::vector<std::string>{"piece  0", "piece  1"}));
    const std::vector<std::string>& warnings = testing_support::WarningLines();
    EXPECT_EQ(
        std::count(warnings.begin(), warnings.end(), "[ObjectPool] The tag Straight is kept twice; the first keeps it"),
        1);
    // Two copies for three requests, so the third is grown. From the other template it would be
    // called "explosion".
    for (int i = 0; i < 3; ++i) pool.SpawnFromPool("Straight", nullptr);
    EXPECT_EQ(pool.Copies("Straight").back()->name, "piece") << "grown from the first description's template";
}
