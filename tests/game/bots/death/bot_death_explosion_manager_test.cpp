// The explosion at a bot's death: from the pool, half a metre above the bot, for every bot of the scene or only for
// the bots handed over when the watch began.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/death/bot_death_explosion_manager.h"
#include "game/bots/death/bot_manager.h"
#include "game/health/health_controller.h"
#include "game/pool/explosion.h"
#include "game/pool/object_pool.h"
#include "support/engine_test.h"

using engine::Object;
using engine::Vec3;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kDeathDelay = 0.1f;  ///< seconds

class BotDeathExplosionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }
    /// A pool of two explosions, three bots 10 m apart that stay on at death, and the watch, switched off.
    void Build() {
        // Build runs again after Loop::Reset, which leaves the old pointers with nothing to point
        // to, so they are dropped first.
        bots.clear();
        other = nullptr;
        // A member and not a local, because the pool's entry keeps its address.
        blast = {"effects/explosion", [](Object& root) { root.Add<Explosion>(); }};
        pool = &engine::NewObject("pool").Add<ObjectPool>([&](ObjectPool& p) {
            p._pools = {{"Explosion", &blast, 2}};
        });
        // The bots stand at x 0, 10 and 20 and at height 1, so an explosion's position tells whose
        // death it was.
        for (int i = 0; i < 3; ++i) bots.push_back(&Bot("bot " + std::to_string(i), {i * 10.0f, 1, 0}));
        Object& holder = engine::NewObject("explosions");
        // Switched off before the component is added; otherwise the watch would begin before a
        // test has called Init.
        holder.SetActive(false);
        explosions = &holder.Add<BotDeathExplosionManager>([&](BotDeathExplosionManager& m) { m._objectPool = pool; });
    }
    // The health is added before the manager that works with it. The bot stays on after death so
    // that a test can reset its health and kill it a second time.
    static BotManager& Bot(const std::string& name, Vec3 at) {
        Object& bot = engine::NewObject(name);
        bot.SetPosition(at);
        bot.Add<HealthController>();
        return bot.Add<BotManager>([](BotManager& m) {
            m._deathDelay = kDeathDelay;
            m._disableAfterDeath = false;
        });
    }
    /// Kills the bots and gives where the explosions that this set off stand, in the order they went off.
    std::vector<Vec3> Kill(const std::vector<int>& which) {
        // Explosions still going from an earlier call are remembered here and left out of the
        // result.
        const std::vector<Object*> before = Going();
        for (int i : which) bots[i]->HealthController()->Die(nullptr);
        // Ten frames are 0.167 s, past the death delay of 0.1 s.
        Frames(10, kFrame);
        std::vector<Vec3> at;
        for (Object* copy : Going())
            if (std::find(before.begin(), before.end(), copy) == before.end()) at.push_back(copy->Position());
        return at;
    }
    // The active copies of the explosion tag in both pools. The second pool is null in most tests
    // and then counts as empty.
    std::vector<Object*> Going() const {
        std::vector<Object*> going;
        for (ObjectPool* each : {pool, other})
            for (Object* copy : each ? each->Copies("Explosion") : std::vector<Object*>{})
                if (copy->ActiveSelf()) going.push_back(copy);
        return going;
    }
    std::vector<engine::Ref<BotManager>> List(const std::vector<int>& which) const {
        std::vector<engine::Ref<BotManager>> list;
        for (int i : which) list.emplace_back(bots[i]);
        return list;
    }

    engine::Template blast;
    ObjectPool* pool = nullptr;
    ObjectPool* other = nullptr;
    std::vector<BotManager*> bots;
    BotDeathExplosionManager* explosions = nullptr;
};

}  // namespace

// The holder is still switched off, so a death has no one to answer it.
TEST_F(BotDeathExplosionTest, NothingGoesOffBeforeTheWatchBegins) { EXPECT_TRUE(Kill({0}).empty()); }

TEST_F(BotDeathExplosionTest, AnEmptyListWatchesEveryBotAndAListOnlyItsBots) {
    struct Case {
        std::vector<int> listed, killed;
        std::vector<Vec3> explosions;
    };
    // For example, with nothing listed and bots 0 and 2 killed, both go off, the second at x 20
    // and at 1 + 0.5 = 1.5 m. With 0 and 2 listed, the death of bot 1 sets off nothing.
    const Case cases[] = {
        {{}, {0, 2}, {{0, 1.5f, 0}, {20, 1.5f, 0}}},
        {{1}, {0, 1}, {{10, 1.5f, 0}}},
        {{0, 2}, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.listed));
        // Each case gets a fresh scene, because a watch once begun keeps its bots.
        engine::Loop::Reset();
        Build();
        explosions->Init(List(c.listed));
        EXPECT_TRUE(explosions->Owner().ActiveSelf()) << "Init switches the watch on";
        EXPECT_EQ(Kill(c.killed), c.explosions);
    }
}

TEST_F(BotDeathExplosionTest, BotsAddedAfterTheWatchBeganAreNotWatched) {
    explosions->Init(List({0}));
    // Written straight into the list, past Init, to show that the watch does not read the list
    // again while it is on.
    explosions->_botManagers.emplace_back(bots[1]);
    // Init on a running watch replaces the list but not the bots being watched.
    explosions->Init(List({2}));  // already on: the watch of bot 0 goes on
    EXPECT_EQ(Kill({1, 2}), std::vector<Vec3>{});
    EXPECT_EQ(Kill({0}), (std::vector<Vec3>{{0, 1.5f, 0}}));

    explosions->Owner().SetActive(false);
    explosions->Owner().SetActive(true);  // switched on anew, it reads the list it has now
    // Bots 0, 1 and 2 have died above and must be alive again before they can die once more.
    for (BotManager* bot : bots) bot->HealthController()->ResetHealth();
    // Bot 0 was watched before and is now passed over, so the old watch ended with the switching
    // off.
    EXPECT_EQ(Kill({0, 2}), (std::vector<Vec3>{{20, 1.5f, 0}})) << "the list Init left: bot 2";
}

TEST_F(BotDeathExplosionTest, AListedBotThatIsGoneIsLeftOutWithAWarning) {
    std::vector<engine::Ref<BotManager>> list = List({0, 1});
    // The list was made first, so its reference to bot 0 outlives the bot.
    engine::Destroy(bots[0]->Owner());
    Frames(1, kFrame);
    explosions->Init(list);
    ASSERT_EQ(testing_support::WarningLines().size(), 1u);
    EXPECT_EQ(Kill({1}), (std::vector<Vec3>{{10, 1.5f, 0}}));
}

TEST_F(BotDeathExplosionTest, WithoutItsOwnPoolTheScenesPoolServesAndWithoutTheTagNothingGoesOff) {
    // With no pool assigned, the manager has to find one in the scene by itself.
    explosions->_objectPool = nullptr;
    explosions->Init({});
    EXPECT_EQ(Kill({0}), (std::vector<Vec3>{{0, 1.5f, 0}})) << "the scene's first pool";

    engine::Loop::Reset();
    Build();
    other = &engine::NewObject("pool without explosions").Add<ObjectPool>([&](ObjectPool& p) {
        // Same template under another tag: the copies exist, but a request for an explosion finds
        // none. An assigned pool without the tag is not replaced by the scene's other pool.
        p._pools = {{"Smoke", &blast, 1}};
    });
    explosions->_objectPool = other;
    explosions->Init({});
    EXPECT_TRUE(Kill({0}).empty());
    EXPECT_EQ(testing_support::WarningLines().size(), 1u) << "the pool says it has no such tag";
}
