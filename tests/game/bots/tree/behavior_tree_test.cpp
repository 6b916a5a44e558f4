// A bot's decisions: composites that stop or go on by their children's answers, timed nodes on scaled game time, and
// the component that builds the tree once and evaluates it every frame, except while the player's car changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "game/bots/tree/composites.h"
#include "game/bots/tree/leaves.h"
#include "game/bots/tree/timed_nodes.h"
#include "game/bots/tree/tree.h"
#include "support/car_scene.h"
#include "support/engine_test.h"

using behaviorTree::Children;
using behaviorTree::NodePtr;
using behaviorTree::TaskStatus;

namespace {

// Feeds scripted answers through composites, timed nodes and whole trees, and compares both the
// resulting status and which leaves were asked. In the composite tests each leaf appends its name
// to a shared log, which shows where evaluation stopped. Timed nodes are evaluated by hand after
// an engine frame, because the frame is what moves the clock they read. The tree tests leave
// evaluation to the engine's loop and count builds and evaluations in a subclass.
constexpr TaskStatus kRunning = TaskStatus::Running, kSuccess = TaskStatus::Success, kFailure = TaskStatus::Failure;

/// A leaf that answers as scripted and writes its name down each time it is evaluated.
NodePtr Leaf(std::string name, TaskStatus answer, std::vector<std::string>& log) {
    // Name and answer are copied into the leaf, but the log is held by reference and has to
    // outlive every node that writes to it.
    return std::make_shared<behaviorTree::FunctionalNode>([name, answer, &log] {
        log.push_back(name);
        return answer;
    });
}

struct CompositeCase {
    const char* what;
    std::vector<TaskStatus> answers;
    TaskStatus expected;
    std::vector<std::string> evaluated;
};

class CompositeTest : public testing::Test {
protected:
    Children Leaves(const std::vector<TaskStatus>& answers) {
        Children leaves;
        // Leaves are named by position, so answers[2] belongs to "c" and the expected lists read
        // as the order of evaluation.
        for (size_t i = 0; i < answers.size(); ++i)
            leaves.push_back(Leaf(std::string(1, char('a' + i)), answers[i], log));
        return leaves;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(CompositeTest, ASequenceStopsAtTheFirstFailureAndIsRunningWhenAnyChildWas) {
    // Running does not stop a sequence, it only changes the final answer: in the first row "c" is
    // still asked. A failure does stop it and outweighs an earlier running, so the second row
    // never reaches "c".
    const CompositeCase cases[] = {
        {"all run through", {kSuccess, kRunning, kSuccess}, kRunning, {"a", "b", "c"}},
        {"a failure ends it", {kRunning, kFailure, kSuccess}, kFailure, {"a", "b"}},
        {"every child succeeds", {kSuccess, kSuccess}, kSuccess, {"a", "b"}},
        {"no children", {}, kSuccess, {}},
    };
    for (const CompositeCase& c : cases) {
        // All rows share the fixture's log, so without this the names from earlier rows would be
        // compared too.
        log.clear();
        behaviorTree::Sequence sequence(Leaves(c.answers));
        EXPECT_EQ(sequence.Evaluate(), c.expected) << c.what;
        EXPECT_EQ(sequence.LastStatus(), c.expected) << c.what;
        EXPECT_EQ(log, c.evaluated) << c.what;
    }
}

TEST_F(CompositeTest, ASelectorAnswersWithTheFirstChildThatIsRunningOrSucceeds) {
    // Running ends the search just as success does, so "b" is not asked in the first row. With no
    // children a selector fails, where a sequence succeeds.
    const CompositeCase cases[] = {
        {"running first", {kRunning, kSuccess, kFailure}, kRunning, {"a"}},
        {"success after failures", {kFailure, kFailure, kSuccess}, kSuccess, {"a", "b", "c"}},
        {"all fail", {kFailure, kFailure}, kFailure, {"a", "b"}},
        {"no children", {}, kFailure, {}},
    };
    for (const CompositeCase& c : cases) {
        log.clear();
        behaviorTree::Selector selector(Leaves(c.answers));
        EXPECT_EQ(selector.Evaluate(), c.expected) << c.what;
        EXPECT_EQ(log, c.evaluated) << c.what;
    }
}

TEST_F(CompositeTest, AParallelStopsWhenTheFailuresOrTheSuccessesItNeedsAreCounted) {
    struct ParallelCase {
        const char* what;
        int toFail, toSucceed;
        std::vector<TaskStatus> answers;
        TaskStatus expected;
        std::vector<std::string> evaluated;
    };
    // In the second row "a" and "c" make the two successes needed while "b" is only one failure of
    // two, so "d" is never asked. In the third, running adds to neither count, and one success and
    // one failure fall short of three.
    const ParallelCase cases[] = {
        {"one failure is enough", 1, 2, {kSuccess, kFailure, kSuccess}, kFailure, {"a", "b"}},
        {"two successes are enough", 2, 2, {kSuccess, kFailure, kSuccess, kFailure}, kSuccess, {"a", "b", "c"}},
        {"neither count reached", 3, 3, {kSuccess, kRunning, kFailure}, kRunning, {"a", "b", "c"}},
        {"failures are compared first", 1, 1, {kFailure}, kFailure, {"a"}},
    };
    for (const ParallelCase& c : cases) {
        log.clear();
        behaviorTree::Parallel parallel(Leaves(c.answers), c.toFail, c.toSucceed);
        EXPECT_EQ(parallel.Evaluate(), c.expected) << c.what;
        EXPECT_EQ(parallel.LastStatus(), c.expected) << c.what;
        EXPECT_EQ(log, c.evaluated) << c.what;
    }
}

TEST_F(CompositeTest, ChildrenKnowTheirParentAndTheLeavesAnswerAsTheyAreMade) {
    NodePtr first = Leaf("a", kSuccess, log);
    behaviorTree::Selector selector({first});
    // The composite sets the link when it is constructed; no evaluation is needed first.
    EXPECT_EQ(first->Parent, &selector);
    ASSERT_EQ(selector.Childrens().size(), 1u);
    EXPECT_EQ(selector.LastStatus(), TaskStatus{0}) << "nothing evaluated yet";

    bool answer = true;
    // The condition reads the variable by reference, so flipping it below changes the answer of
    // the same node.
    behaviorTree::ConditionNode condition([&answer] { return answer; });
    EXPECT_EQ(condition.Evaluate(), kSuccess);
    answer = false;
    EXPECT_EQ(condition.Evaluate(), kFailure);
    EXPECT_EQ(condition.LastStatus(), TaskStatus{0}) << "only composites keep their answer";

    std::vector<std::string> lines;
    // The listener has to be in place before the logger is evaluated. It copies each line into a
    // string because a string_view does not own its text.
    testing_support::AlsoListen([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    behaviorTree::LoggerNode logger("bot 2 gives up the chase", kFailure);
    EXPECT_EQ(logger.Evaluate(), kFailure);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "bot 2 gives up the chase"), lines.end());
}

namespace {

/// Timed nodes read the scaled game clock: frames of an eighth of a second keep the sums exact.
class TimedNodeTest : public testing_support::EngineTest {
protected:
    static constexpr double kFrame = 0.125;

    /// The answers of `node` evaluated once per frame for `frames` frames, run-length coded: "F16 R24 S1".
    static std::string Rhythm(behaviorTree::Node& node, int frames) {
        std::string text;
        TaskStatus last{0};
        int run = 0;
        // Writes the finished run as a letter and a length. The check for zero keeps the first
        // change of status, which has no run before it, from writing anything.
        auto flush = [&] {
            if (run == 0) return;
            if (!text.empty()) text += ' ';
            text += (last == kRunning ? "R" : last == kSuccess ? "S" : "F") + std::to_string(run);
        };
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the node is asked, so even the first answer is given one
            // frame after the call began.
            engine::Loop::Frame(kFrame);
            TaskStatus now = node.Evaluate();
            if (now != last) {
                flush();
                last = now;
                run = 0;
            }
            ++run;
        }
        // The last run has no change of status after it to close it, so it is written here.
        flush();
        return text;
    }
};

}  // namespace

TEST_F(TimedNodeTest, ATimerFailsForItsCooldownRunsForItsActiveTimeSucceedsOnceAndStartsOver) {
    behaviorTree::TimerNode chase(0, 6);
    EXPECT_EQ(Rhythm(chase, 48 + 1 + 10), "R48 S1 R10") << "6 s of running at 8 frames a second";
    // At 0.125 s a frame the 2 s cooldown gives 16 failures and the 3 s active time 24 runnings;
    // after the single success the cooldown begins again.
    behaviorTree::TimerNode retreat(2, 3);
    EXPECT_EQ(Rhythm(retreat, 16 + 24 + 1 + 3), "F16 R24 S1 F3");
}

TEST_F(TimedNodeTest, ATimerLeftAloneForLongerThanAPeriodSucceedsAtOnceWhenReachedAgain) {
    // Cooldown and active time add up to a period of 2 s, which the 3 s without a visit exceed.
    behaviorTree::TimerNode timer(1, 1);
    engine::Loop::Frame(kFrame);
    EXPECT_EQ(timer.Evaluate(), kFailure);
    for (int i = 0; i < 24; ++i) engine::Loop::Frame(kFrame);  // 3 s unvisited
    EXPECT_EQ(timer.Evaluate(), kSuccess);
    // No frame passes between these two evaluations, so the failure comes from the restarted
    // cooldown and not from elapsed time.
    EXPECT_EQ(timer.Evaluate(), kFailure) << "a new period starts with the evaluation after that";
}

TEST_F(TimedNodeTest, ACooldownHoldsItsChildBackOnlyAfterTheChildSucceeded) {
    std::vector<std::string> log;
    TaskStatus answer = kSuccess;
    auto child = std::make_shared<behaviorTree::FunctionalNode>([&] {
        log.push_back("ram");
        return answer;
    });
    behaviorTree::CooldownNode cooldown(child, 5);
    EXPECT_EQ(child->Parent, &cooldown);
    engine::Loop::Frame(kFrame);
    EXPECT_EQ(cooldown.Evaluate(), kSuccess) << "the first evaluation is never held back";
    // 39 frames are 4.875 s, just short of the cooldown. The next frame, the first of the
    // following call, lands exactly on 5 s and reaches the child.
    EXPECT_EQ(Rhythm(cooldown, 39), "F39") << "for the next 5 s";
    EXPECT_EQ(log.size(), 1u) << "the child is not asked while held back";
    answer = kRunning;
    EXPECT_EQ(Rhythm(cooldown, 3), "R3") << "5 s after the success the child is asked again";
    answer = kFailure;
    EXPECT_EQ(Rhythm(cooldown, 2), "F2");
    // One success, three runnings and two failures make six calls; the 39 held-back frames add
    // none.
    EXPECT_EQ(log.size(), 6u) << "running and failing start no cooldown";
}

namespace {

/// A bot brain of one leaf that counts its evaluations; the number of builds is counted too.
class CountingBrain : public behaviorTree::Tree {
public:
    bool buildNothing = false;
    int builds = 0;
    int evaluations = 0;
    int framesWhileChanging = 0;  ///< frame steps that came while the player's car was changing
    int evaluationsWhileChanging = 0;

private:
    void OnFrame() override {
        // Counted before the base class steps, so a frame in which it evaluates nothing is still
        // recorded.
        if (gameplayManager::IsChangingCar()) ++framesWhileChanging;
        Tree::OnFrame();
    }
    NodePtr SetupTree() override {
        ++builds;
        if (buildNothing) return nullptr;
        // The leaf holds a bare pointer to its brain, so it must not be evaluated after the brain
        // is gone.
        return std::make_shared<behaviorTree::FunctionalNode>([this] {
            ++evaluations;
            if (gameplayManager::IsChangingCar()) ++evaluationsWhileChanging;
            return kRunning;
        });
    }
};

class TreeTest : public testing_support::EngineTest {};

}  // namespace

TEST_F(TreeTest, TheTreeIsBuiltOnceAtTheStartAndEvaluatedOncePerFrame) {
    CountingBrain& brain = engine::NewObject("bot").Add<CountingBrain>();
    EXPECT_EQ(brain.Root(), nullptr) << "not before its start";
    Frames(5, 1.0 / 60);
    EXPECT_EQ(brain.builds, 1);
    EXPECT_EQ(brain.evaluations, 5);
    ASSERT_NE(brain.Root(), nullptr);

    // The flag is set while the component is being added, before the first frame asks for a tree.
    // A null tree counts as built: three frames later there is still one build and no evaluation.
    CountingBrain& empty =
        engine::NewObject("bot without a tree").Add<CountingBrain>([](CountingBrain& b) { b.buildNothing = true; });
    Frames(3, 1.0 / 60);
    EXPECT_EQ(empty.builds, 1);
    EXPECT_EQ(empty.Root(), nullptr);
    EXPECT_EQ(empty.evaluations, 0);
}

namespace {
class TreeDuringCarChangeTest : public testing_support::CarSceneTest {};
}  // namespace

TEST_F(TreeDuringCarChangeTest, WhileThePlayersCarChangesNoBotsTreeIsEvaluated) {
    CountingBrain& brain = engine::NewObject("bot").Add<CountingBrain>();
    Run(0.1);
    const int before = brain.evaluations;
    ASSERT_GT(before, 0);
    gameplayManager::instance->loadNewCar(kCar);
    // The limit of 600 frames, 10 s of game time, keeps a change that never ends from hanging the
    // test.
    for (int frame = 0; frame < 600 && gameplayManager::IsChangingCar(); ++frame) engine::Loop::Frame(1.0 / 60);
    // Without a frame during the change, the zero expected next would prove nothing.
    ASSERT_GT(brain.framesWhileChanging, 0);
    EXPECT_EQ(brain.evaluationsWhileChanging, 0);
    Run(0.1);
    EXPECT_GT(brain.evaluations, before) << "evaluated again once the change is over";
}
