/*
 * Checks that focus, pause and quit notices reach scene components, first by calling AppEvents
 * directly and then with a real SIGTERM. The signal test starts this same test program again as a
 * child that runs only HeadlessLoopChild, with an environment variable to let that test go ahead.
 * The two processes talk through a pipe on the child's standard output: the child says it is
 * looping, the parent sends the signal, and the child reports the relayed quit before it exits.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/os/app_events.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

extern char** environ;

using namespace engine;

namespace {

constexpr const char* kChildVariable = "CRUMPLE_APP_EVENTS_CHILD";

/// Writes down what the app told it.
class Journal : public Component {
public:
    // One letter for each notice, in order of arrival: F and f for focus gained and lost, P and p
    // for paused and resumed, Q for quit.
    std::string heard;

private:
    void OnAppQuit() override {
        heard += 'Q';
        // The child process's report to its parent.
        if (std::getenv(kChildVariable)) std::printf("quit relayed\n");
        // Output to a pipe is buffered in blocks, so without a flush the line could sit in the
        // child.
        std::fflush(stdout);
    }
    void OnAppFocus(bool focused) override { heard += focused ? 'F' : 'f'; }
    void OnAppPause(bool paused) override { heard += paused ? 'P' : 'p'; }
};

class AppEventsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppEvents::Reset();
        Scenes::Register("Desk", [](Scene&) {});
        Scenes::Start("Desk");
        journal = &NewObject("journal").Add<Journal>();
    }
    void TearDown() override {
        AppEvents::Reset();
        EngineTest::TearDown();
    }
    Journal* journal;
};

// The repeated SetFocus(false) adds no second f, and RequestQuit with two Quit calls gives a
// single Q.
TEST_F(AppEventsTest, FocusPauseAndQuitReachComponentsOncePerChange) {
    AppEvents::SetFocus(false);
    AppEvents::SetFocus(false);
    AppEvents::SetPaused(true);
    AppEvents::SetPaused(false);
    AppEvents::SetFocus(true);
    EXPECT_TRUE(AppEvents::Running());
    AppEvents::RequestQuit();  // the window's close button
    EXPECT_FALSE(AppEvents::Running());
    AppEvents::Quit();
    AppEvents::Quit();
    EXPECT_EQ(journal->heard, "fPpFQ");
}

/// Not a test by itself: the game's headless loop, run in a child process by the test below.
TEST_F(AppEventsTest, HeadlessLoopChild) {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs only as the child of SigtermEndsTheLoopThroughTheQuit";
    AppEvents::InstallSignalHandlers();
    bool said = false;
    while (AppEvents::Running()) {
        Loop::Frame(1.0 / 60);
        // Said only after the handlers are installed and a frame has run, because the parent sends
        // SIGTERM as soon as it reads this line.
        if (!said) {
            std::printf("looping\n");
            std::fflush(stdout);
            said = true;
        }
        usleep(1000);
    }
    AppEvents::Quit();
    EXPECT_EQ(journal->heard, "Q");
}

TEST(AppEventsProcessTest, SigtermEndsTheLoopThroughTheQuit) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order they were added, before the program starts.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string filter = "--gtest_filter=AppEventsTest.HeadlessLoopChild";
    std::string self = "/proc/self/exe";
    char* arguments[] = {self.data(), filter.data(), nullptr};
    char variable[] = "CRUMPLE_APP_EVENTS_CHILD=1";
    std::vector<char*> environment;
    // The child gets the parent's whole environment plus the one extra variable; posix_spawn needs
    // a null pointer to end the list.
    for (char** at = environ; *at; ++at) environment.push_back(*at);
    environment.push_back(variable);
    environment.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environment.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end, or the reads below would never see the end of the
    // output once the child has exited.
    close(out[1]);

    FILE* lines = fdopen(out[0], "r");
    std::string output;
    char line[512];
    // The test framework prints lines of its own first, so reading goes on until the awaited word
    // or the end of the output.
    while (std::fgets(line, sizeof line, lines)) {
        output += line;
        if (output.find("looping") != std::string::npos) break;
    }
    ASSERT_NE(output.find("looping"), std::string::npos) << output;
    kill(child, SIGTERM);
    while (std::fgets(line, sizeof line, lines)) output += line;
    std::fclose(lines);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by its own loop, not by the signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("quit relayed"), std::string::npos) << output;
}

}  // namespace
