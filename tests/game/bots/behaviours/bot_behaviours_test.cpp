// What each behaviour asks of the drive at a given place and speed, on bots floating where they are put: the chase,
// the back-off, the block, the drunk driver, the arena's trees and their countdown gate.

#include <gtest/gtest.h>

#include <set>

#include "engine/math/random.h"
#include "game/arena/bots/bot_ai_settings_context.h"
#include "game/bots/behaviours/ai_car_controller.h"
#include "game/bots/behaviours/block_target_behaviour.h"
#include "game/bots/behaviours/bot_context.h"
#include "game/bots/behaviours/drunk_behaviour.h"
#include "game/bots/behaviours/follow_target.h"
#include "game/bots/behaviours/match_countdown.h"
#include "game/bots/behaviours/retreat.h"
#include "support/bot_scene.h"

using engine::Vec3;
using physics_test::kStep;
using testing_support::TestBot;
using Type = AICarController::BotBehaviourType;

namespace {

constexpr float kHigh = 50;  ///< m: floating bots and their target are up here, clear of everything

/// A match whose countdown the test ends.
class TestCountdown : public MatchCountdown {
public:
    bool finished = false;
    bool CountdownFinished() const override { return finished; }
};

// Keeps the player's car at the origin, 50 m up, and places one bot relative to it. The retreat
// settings are static, so they are put back to their defaults both before and after each test.
class BotBehavioursTest : public testing_support::BotSceneTest {
protected:
    void SetUp() override {
        BotSceneTest::SetUp();
        BotAISettingsContext::RetreatDistanceToTarget = BotAISettingsContext::kDefaultRetreatDistanceToTarget;
        BotAISettingsContext::CooldownForRetreat = BotAISettingsContext::kDefaultCooldownForRetreat;
        BotAISettingsContext::RetreatDuration = BotAISettingsContext::kDefaultRetreatDuration;
        targetFalls = false;
        target = &PlayerCar({0, kHigh, 0});
    }
    void TearDown() override {
        BotAISettingsContext::RetreatDistanceToTarget = BotAISettingsContext::kDefaultRetreatDistanceToTarget;
        BotAISettingsContext::CooldownForRetreat = BotAISettingsContext::kDefaultCooldownForRetreat;
        BotAISettingsContext::RetreatDuration = BotAISettingsContext::kDefaultRetreatDuration;
        BotSceneTest::TearDown();
    }
    /// An arena bot of `type` at `at` (metres from the target, on its level), facing +z.
    AICarController& ArenaBot(Vec3 at, Type type, MatchCountdown* match = nullptr) {
        // The target stands at x = 0, z = 0, so `at` is at once the bot's offset and its ground
        // position; only the height is added.
        bot = MakeBot(at + Vec3(0, kHigh, 0), 0, true);
        // The type and the countdown are handed over inside the Add callback, ahead of the first
        // frame in which the behaviours run.
        brain = &bot.root->Add<AICarController>([&](AICarController& c) { c.Initialize(match, type); });
        return *brain;
    }
    /// One frame with the bot moving at `velocity`, then the inputs it chose.
    void FrameAt(Vec3 velocity = Vec3(0)) {
        bot.body->SetVelocity(velocity);
        Frames(1, kStep);
    }
    void ExpectInputs(float motor, float steer, float brake, const std::string& why) const {
        EXPECT_NEAR(bot.drive->motorInput, motor, 1e-4f) << why;
        EXPECT_NEAR(bot.drive->steerInput, steer, 1e-4f) << why;
        EXPECT_NEAR(bot.drive->brakeInput, brake, 1e-4f) << why;
    }

    engine::Object* target = nullptr;
    // Making a new bot only replaces these handles and leaves the old car in the scene, which is
    // why the loops below destroy each bot before the next round.
    TestBot bot;
    AICarController* brain = nullptr;
};

}  // namespace

TEST_F(BotBehavioursTest, AnAttackerBacksOffWhenCloseFollowsFurtherOutAndLetsGoOutOfReach) {
    ArenaBot({0, 0, -5}, Type::Attack);
    // A value neither behaviour would choose, to show that Retreat leaves the brake alone while
    // FollowTarget, further down, writes it to 0.
    bot.drive->brakeInput = 0.25f;
    FrameAt();
    ExpectInputs(-1, 0, 0.25f, "5 m: full reverse on straight wheels, the brake as it was");
    EXPECT_EQ(brain->Doing(), "Retreat");
    bot.root->SetPosition({0, kHigh, -6.5f});
    FrameAt();
    ExpectInputs(1, 0, 0, "6.5 m: after it again");
    EXPECT_EQ(brain->Doing(), "FollowTarget");
    // Beyond the reach of the chase no behaviour runs. The three odd inputs set next must come
    // through unchanged, so the idle tree writes nothing to the drive.
    bot.root->SetPosition({0, kHigh, -55});
    bot.drive->motorInput = 0.3f, bot.drive->steerInput = -0.2f, bot.drive->brakeInput = 0.1f;
    FrameAt();
    ExpectInputs(0.3f, -0.2f, 0.1f, "55 m: out of reach, the last inputs stand");
    EXPECT_EQ(brain->Doing(), BotTree::kIdle);
}

TEST_F(BotBehavioursTest, AFollowerBrakesAboveItsTopSpeedAndTurnsAboutForATargetBehind) {
    struct Case {
        Vec3 at;      // bot, from the target; it faces +z
        float speed;  // m/s along its nose
        float motor, steer, brake;
        const char* why;
    };
    // The target lies at minus `at` from the bot, which faces +z: {0, 0, -20} puts it 20 m ahead,
    // {-3, 0, 20} puts it 3 m right and 20 m behind. Going by the expected values, throttle
    // follows how far ahead the target is, and behind it the speed decides between braking at 8
    // m/s and turning under half throttle at 4 m/s.
    const Case cases[] = {
        {{0, 0, -20}, 25, 1, 0, 1, "target ahead at 25 m/s: throttle and full brake"},
        {{0, 0, -20}, 10, 1, 0, 0, "at 10 m/s: full throttle, no brake"},
        {{0, 0, 8}, 8, 0, -1, 0.7f, "target dead behind at 8 m/s: brake 0.7, lock to the left"},
        {{0, 0, 8}, 4, 0.5f, -1, 0, "at 4 m/s: half throttle on full lock"},
        {{-3, 0, 20}, 4, 0.5f, 1, 0, "behind and to the right: full lock right"},
        {{-20, 0, 0}, 0, 0, 1, 0, "beside, to the right: it coasts round"},
        {{-20, 0, -20}, 0, 1, 1, 0, "ahead and right: throttle, the steer clamped"},
    };
    for (const Case& c : cases) {
        bot = MakeBot(c.at + Vec3(0, kHigh, 0), 0, true);
        // The behaviour is added without the tree around it, so nothing else competes for the
        // inputs and the test decides when it runs.
        auto& follow = bot.root->Add<FollowTarget>();
        bot.root->Add<BotContext>();
        Frames(1, kStep);
        // Set after the frame and read by Evaluate at once, with no physics step in between, so
        // the behaviour sees exactly the speed of the case.
        bot.body->SetVelocity(bot.root->Forward() * c.speed);
        follow.Evaluate();
        ExpectInputs(c.motor, c.steer, c.brake, c.why);
        engine::Destroy(*bot.root);
        // Destroyed objects go at the end of a frame, so one is played before the next bot is
        // made.
        Frames(1, kStep);
    }
}

TEST_F(BotBehavioursTest, ABlockerAimsAheadOfTheTargetPassingOnItsOwnSideFirst) {
    struct Case {
        Vec3 at;
        Vec3 point;
        const char* why;
    };
    // The point is always 8 m ahead of the target. A bot behind it (z below 0) aims 4.8 m out to
    // its own side first, with x = 0 counted as the right; at z = 0 or more it aims straight at
    // the line ahead.
    const Case cases[] = {
        {{-1, 0, -3}, {-4.8f, 0, 8}, "behind and to the left: 4.8 m out to the left"},
        {{2, 0, -3}, {4.8f, 0, 8}, "behind and to the right: out to the right"},
        {{0, 0, -3}, {4.8f, 0, 8}, "dead behind: the right"},
        {{-2, 0, 0}, {0, 0, 8}, "level with it: straight ahead of it"},
        {{3, 0, 5}, {0, 0, 8}, "ahead of it"},
    };
    for (const Case& c : cases) {
        bot = MakeBot(c.at + Vec3(0, kHigh, 0), 0, true);
        auto& block = bot.root->Add<BlockTargetBehaviour>();
        bot.root->Add<BotContext>();
        Frames(1, kStep);
        Vec3 point = block.BlockPoint(*target);
        // The height is not compared: the table holds 0 there, while the cars are 50 m up.
        EXPECT_NEAR(point.x, c.point.x, 1e-4f) << c.why;
        EXPECT_NEAR(point.z, c.point.z, 1e-4f) << c.why;
        engine::Destroy(*bot.root);
        Frames(1, kStep);
    }
}

TEST_F(BotBehavioursTest, ABlockerStopsAtItsPointAndWithoutATargetFails) {
    // Ahead of the target the point is (0, 8), so from (1, 7) the bot is the square root of 2,
    // about 1.4 m, away: close enough to stop.
    ArenaBot({1, 0, 7}, Type::Block);
    FrameAt();
    EXPECT_EQ(bot.drive->motorInput, 0) << "1.4 m from the point 8 m ahead";
    EXPECT_EQ(bot.drive->brakeInput, 1);
    bot.root->SetPosition({0, kHigh, -10});
    FrameAt({0, 0, 16});
    EXPECT_EQ(bot.drive->brakeInput, 1) << "faster than 15 m/s";
    EXPECT_EQ(bot.drive->motorInput, 0);
    // On the right and behind, the bot's point is at x = 4.8, z = 8, which is 28 m straight ahead
    // of it, so full throttle is expected with no steering in the way.
    bot.root->SetPosition({4.8f, kHigh, -20});
    FrameAt({0, 0, 5});
    EXPECT_EQ(bot.drive->brakeInput, 0) << "far from its point: no brake yet";
    EXPECT_NEAR(bot.drive->motorInput, 1, 1e-4f);
    engine::Destroy(*target);
    // The second frame lets the tree run once with the target already gone.
    Frames(2, kStep);  // gone at the end of the first
    auto& block = *bot.root->Get<BlockTargetBehaviour>();
    EXPECT_FALSE(block.IsCanBlock());
    EXPECT_EQ(block.Evaluate(), behaviorTree::TaskStatus::Failure);
    EXPECT_EQ(brain->Doing(), BotTree::kIdle);
}

TEST_F(BotBehavioursTest, ADrunkChangesItsMindEveryTwoSecondsAmongFourMoves) {
    // A fixed seed makes the sequence of moves the same in every run, so the count and the set
    // below cannot vary by chance.
    engine::Random::Seed(7);
    ArenaBot({0, 0, -20}, Type::Random);
    FrameAt();
    enum Move { Forward, Stop, Backward };
    std::set<Move> moves;
    int changes = 0;
    // The first move is the starting point and is not counted as a change.
    float motor = bot.drive->motorInput, steer = bot.drive->steerInput;
    for (int frame = 0; frame < 100 * 20; ++frame) {  // 40 s of 0.02 s frames
        FrameAt();
        const float m = bot.drive->motorInput, s = bot.drive->steerInput, b = bot.drive->brakeInput;
        // A new decision is recognised by a different throttle or steer; frames that repeat both
        // belong to the same move.
        if (m == motor && s == steer) continue;
        ++changes;
        motor = m, steer = s;
        EXPECT_GE(s, -1);
        EXPECT_LE(s, 1);
        // The stop is told by its full brake and has to be tested first, since its throttle of 0
        // would otherwise land in the forward branch.
        if (b == 1) {
            EXPECT_EQ(m, 0) << "the stop";
            moves.insert(Stop);
        } else if (m < 0) {
            EXPECT_GE(m, -1);
            EXPECT_LE(m, -0.3f);
            moves.insert(Backward);
        } else {
            EXPECT_EQ(b, 0);
            EXPECT_GE(m, 0.3f);
            EXPECT_LE(m, 1);
            moves.insert(Forward);
        }
    }
    // 2000 frames of 0.02 s make 40 s, and at 2 s per decision that is 20; one either way is
    // allowed for the frame on which the count begins or ends.
    EXPECT_NEAR(changes, 20, 1) << "one decision per 2 s";
    EXPECT_EQ(moves, (std::set<Move>{Forward, Stop, Backward}));
}

TEST_F(BotBehavioursTest, NoTypeMovesBeforeTheCountdownEndsAndEachRunsTheFrameAfter) {
    for (Type type : {Type::Attack, Type::Block, Type::Random}) {
        auto& match = engine::NewObject("match").Add<TestCountdown>();
        ArenaBot({0, 0, -20}, type, &match);
        // 0.6 s of waiting: the inputs must still be zero and the tree must report the countdown,
        // whatever the type.
        for (int i = 0; i < 30; ++i) FrameAt();
        ExpectInputs(0, 0, 0, BotBehaviourName(type));
        EXPECT_EQ(brain->Doing(), "countdown");
        match.finished = true;
        FrameAt();
        // The attacker reports the branch that is running, and at 20 m that is the chase; the
        // other two report their own type name.
        EXPECT_EQ(brain->Doing(),
                  BotBehaviourName(type) == std::string("Attack") ? "FollowTarget" : BotBehaviourName(type));
        // Either input is accepted because the random driver may open with a stop, which is
        // throttle 0 and brake 1.
        EXPECT_TRUE(bot.drive->motorInput != 0 || bot.drive->brakeInput != 0) << BotBehaviourName(type);
        engine::Destroy(*bot.root);
        // The countdown belongs to this round's bot alone, so it goes with it; the next round
        // makes one that is unfinished again.
        engine::Destroy(match.Owner());
        Frames(1, kStep);
    }
}

TEST_F(BotBehavioursTest, OnlyADeadAttackerLetsGo) {
    struct Case {
        Type type;
        bool letsGo;
    };
    for (Case c : {Case{Type::Attack, true}, Case{Type::Block, false}}) {
        ArenaBot({0, 0, -20}, c.type);
        FrameAt();
        bot.health->Die(nullptr);
        // Inputs left over from before the death: the zeros expected of the attacker have to be
        // written by its dead branch, not merely left alone.
        bot.drive->motorInput = 0.7f, bot.drive->steerInput = 0.3f, bot.drive->brakeInput = 0.2f;
        for (int i = 0; i < 5; ++i) FrameAt({0, 0, 5});
        if (c.letsGo) {
            ExpectInputs(0, 0, 0, "a dead attacker");
            EXPECT_EQ(brain->Doing(), "dead");
        } else {
            EXPECT_GT(bot.drive->motorInput, 0.5f) << "a dead blocker drives on until the match takes it away";
        }
        engine::Destroy(*bot.root);
        Frames(1, kStep);
    }
}

TEST_F(BotBehavioursTest, SettingsReachOnlyBotsBuiltAfterTheChange) {
    // Changed before the bot is built. At 10 m the bot is inside the new distance of 12, so a
    // retreat is allowed.
    BotAISettingsContext::RetreatDistanceToTarget = 12;
    BotAISettingsContext::CooldownForRetreat = 1.5f;
    BotAISettingsContext::RetreatDuration = 2.5f;
    AICarController& first = ArenaBot({0, 0, -10}, Type::Attack);
    FrameAt();
    EXPECT_EQ(first._cooldownForRetreat, 1.5f);
    EXPECT_EQ(first._retreatDuration, 2.5f);
    EXPECT_EQ(bot.root->Get<Retreat>()->_retreatDistanceToTarget, 12);
    EXPECT_TRUE(bot.root->Get<Retreat>()->IsCanRetreatFromTarget());
    // If the distance were read again each frame, 10 m would now be outside 3 and the check below
    // would turn false.
    BotAISettingsContext::RetreatDistanceToTarget = 3;
    FrameAt();
    EXPECT_TRUE(bot.root->Get<Retreat>()->IsCanRetreatFromTarget()) << "taken once, at the first frame";
}

TEST_F(BotBehavioursTest, TheTargetIsThePlayersCarAndFollowsACarChange) {
    ArenaBot({0, 0, -10}, Type::Attack);
    FrameAt();
    auto& context = *bot.root->Get<BotContext>();
    EXPECT_EQ(context.Target().Transform.Get(), target);
    engine::Object& other = engine::NewObject("other car");
    other.Add<engine::RigidBody>().SetUseGravity(false);
    auto& controller = other.Add<drive::CarController>();
    // The context listens for the change of car and takes the new controller's object as its
    // target at once, with no frame played.
    gameplayManager::OnChangeCar.Raise(controller);
    EXPECT_EQ(context.Target().Transform.Get(), &other);
    // The first car is still there, 10 m ahead, but the context does not fall back to it: once the
    // current target is gone, both the chase and the retreat refuse.
    engine::Destroy(other);
    FrameAt();
    EXPECT_FALSE(bot.root->Get<FollowTarget>()->IsCanFollow()) << "no target, no chase";
    EXPECT_FALSE(bot.root->Get<Retreat>()->IsCanRetreatFromTarget());
}
