/*
 * Checks the loading step that waits for a store update, using a store that skips, begins a
 * download or throws. The routine is stepped by hand and isDone is asked afterwards: without a
 * platform, after a skip or after an error it ends at once, while a download holds it until
 * Dispose.
 */
#include "game/services/in_app_update.h"

#include <stdexcept>

#include "engine/scene/routine.h"
#include "framework/framework_test.h"

namespace {

class InAppUpdateTest : public testing_support::FrameworkTest {};

/// A store that answers each check in one of the ways a store can.
class Store : public InAppUpdate::IPlatform {
public:
    enum class Answer { Skip, Download, Throw } answer;
    explicit Store(Answer a) : answer(a) {}
    void CheckForUpdates(InAppUpdateLoadable& loadable) override {
        if (answer == Answer::Throw) throw std::runtime_error("store unreachable");
        if (answer == Answer::Skip) loadable.OnSkippedAppUpdate();
        if (answer == Answer::Download) loadable.OnBeginLoadUpdate(2048);
    }
};

/// Steps the loadable's routine by hand; true when it has finished within `steps`.
bool FinishesWithin(InAppUpdateLoadable& loadable, int steps) {
    std::optional<engine::Routine> work = loadable.GetEnumerator();
    // No routine at all counts as finished without a step.
    if (!work) return true;
    engine::ManualRoutine stepped(*work);
    // The routine's end alone is not enough: it must also leave the loadable done.
    for (int i = 0; i < steps; ++i)
        if (!stepped.Step()) return loadable.isDone();
    return false;
}

TEST_F(InAppUpdateTest, FinishesWhenThereIsNothingToWaitFor) {
    struct Case {
        std::shared_ptr<InAppUpdate::IPlatform> platform;
        int errors;
    };
    // Only the throwing store costs a logged error; the exception must not leave the routine, or
    // loading would stop with it.
    for (const Case& c : {Case{nullptr, 0}, Case{std::make_shared<Store>(Store::Answer::Skip), 0},
                          Case{std::make_shared<Store>(Store::Answer::Throw), 1}}) {
        testing_support::ExpectErrors(c.errors);
        auto loadable = std::make_shared<InAppUpdateLoadable>(c.platform);
        EXPECT_FALSE(loadable->isDone());
        EXPECT_TRUE(FinishesWithin(*loadable, 1));
        EXPECT_TRUE(loadable->isDone());
    }
}

TEST_F(InAppUpdateTest, ADownloadKeepsTheLoadingScreenWaitingAndShowsItsBytes) {
    auto loadable = std::make_shared<InAppUpdateLoadable>(std::make_shared<Store>(Store::Answer::Download));
    EXPECT_EQ(loadable->GetProgressBytesString(), "...");
    EXPECT_FALSE(FinishesWithin(*loadable, 5));
    loadable->OnLoadProgressChanged(512);
    // 512 of the 2048 bytes announced by OnBeginLoadUpdate make 0.25.
    EXPECT_FLOAT_EQ(loadable->progress(), 0.25f);
    EXPECT_FALSE(loadable->GetProgressBytesString().empty());
    loadable->Dispose();
    EXPECT_TRUE(loadable->isDone());
}

}  // namespace
