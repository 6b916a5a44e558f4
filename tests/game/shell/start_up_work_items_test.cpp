// The start-up's work items: an action run once per routine, and a task waited for, whose failure still ends it.

#include <gtest/gtest.h>

#include "engine/core/task.h"
#include "engine/scene/routine.h"
#include "game/shell/boot/start_up_work_items.h"
#include "support/engine_test.h"

namespace {

class StartUpWorkItemsTest : public testing_support::EngineTest {};

TEST_F(StartUpWorkItemsTest, AnActionRunsOnceInItsRoutinesFirstStepAndThenReportsDone) {
    int runs = 0;
    ActionLoadable item([&] { ++runs; });
    EXPECT_FALSE(item.isDone());
    EXPECT_EQ(item.progress(), 0);
    // Runs the item by hand, one pass at a time: `Step` gives true while the routine waits and
    // false once it has ended.
    engine::ManualRoutine routine(*item.GetEnumerator());
    EXPECT_FALSE(routine.Step()) << "it ends without waiting";
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(item.isDone());
    EXPECT_EQ(item.progress(), 1);
    EXPECT_TRUE(item.identifier().empty());
    EXPECT_TRUE(item.GetProgressBytesString().empty());
    // An item without an action must still report done, or whoever waits for it would wait
    // forever.
    ActionLoadable none(nullptr);
    engine::RunWhole(*none.GetEnumerator());
    EXPECT_TRUE(none.isDone());
}

TEST_F(StartUpWorkItemsTest, ATaskIsWaitedForFrameByFrameAndOneAlreadyDoneEndsInTheFirstPass) {
    engine::Task<int> later;
    TaskLoading waiting(later);
    engine::ManualRoutine routine(*waiting.GetEnumerator());
    EXPECT_TRUE(routine.Step());
    EXPECT_TRUE(routine.Step()) << "still waiting for the task";
    EXPECT_FALSE(waiting.isDone());
    EXPECT_FALSE(waiting.IsFinishedWithAnyResult());
    later.Complete(7);
    // The item knows the outcome as soon as the task completes, before its routine has run again;
    // `isDone` is checked after the next step.
    EXPECT_TRUE(waiting.IsFinishedWithAnyResult());
    EXPECT_FALSE(routine.Step());
    EXPECT_TRUE(waiting.isDone());

    engine::Task<int> done;
    // Completed before the item is made, so the first pass already finds the result and has
    // nothing to wait for.
    done.Complete(1);
    TaskLoading ready(done);
    engine::ManualRoutine pass(*ready.GetEnumerator());
    EXPECT_FALSE(pass.Step()) << "no frame waited";
    EXPECT_TRUE(ready.isDone());
}

TEST_F(StartUpWorkItemsTest, AFailedTaskHasItsErrorLoggedAndTheItemStillEnds) {
    testing_support::ExpectErrors(1);
    engine::Task<int> broken;
    broken.Fail("the remote values never came");
    TaskLoading item(broken);
    // A failure counts as a finish too. Treating success as the only end would leave the routine
    // waiting for a task that can't complete any more.
    EXPECT_TRUE(item.IsFinishedWithAnyResult());
    engine::RunWhole(*item.GetEnumerator());
    EXPECT_TRUE(item.isDone());
    // The log must carry the task's own message, not just the fact that something failed.
    EXPECT_NE(testing_support::ErrorLines().at(0).find("the remote values never came"), std::string::npos);
}

}  // namespace
