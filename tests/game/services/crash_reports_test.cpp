/*
 * Exercises TarvoCrashReports through its start-up states and then through the reports it writes
 * with a local back end. A report is one JSON line holding message, type, fatal flag, user id,
 * custom keys and recent log, and the tests read these back from the crash report file. There are
 * two ways to start: Initialize waits for the back end's dependency check, while
 * InitializeWithResolvedDependencies starts at once and returns whether it worked. Calls made
 * before either has succeeded leave no trace. The last test covers the developer panel whose
 * buttons call the same functions.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/object.h"
#include "engine/ui/widgets.h"
#include "framework/framework_test.h"
#include "game/services/developer/crash_reports_test_panel.h"
#include "game/services/json_lines.h"
#include "game/services/tarvo_crash_reports.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/backend_registry.h"
#include "packages/backend/local_mobile_backend.h"

namespace {

using nlohmann::json;

// This fixture shares its name with a component in the global namespace. Inside the tests the
// plain name means the fixture, so the component has to be written with a leading `::`. The back
// end is built in SetUp but not registered, which lets a test choose, by calling Present, when it
// becomes available.
class CrashReportsTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        Clean();
        local = std::make_unique<backend::LocalMobileBackend>(backend::LocalBackendSettings{}, ownFolder);
    }
    void TearDown() override {
        Clean();
        FrameworkTest::TearDown();
    }
    // Runs before and after each test because all three hold static state. In TearDown it also
    // drops the registry's bare pointer before `local` is destroyed.
    static void Clean() {
        TarvoCrashReports::Reset();
        backend::BackendRegistry::Clear();
        backend::BackendDependencies::Reset();
    }
    void Present() { backend::BackendRegistry::Register(backend::BackendRegistry::kLocal, local.get()); }
    std::vector<json> Reports() const { return testing_support::ReadJsonLines(local->CrashReportsFile().Path()); }
    std::unique_ptr<backend::LocalMobileBackend> local;
};

TEST_F(CrashReportsTest, CallsBeforeInitialisingAreDropped) {
    Present();
    TarvoCrashReports::SetCustomKey("early", 1);
    TarvoCrashReports::LogException(std::runtime_error("lost"));
    EXPECT_FALSE(TarvoCrashReports::IsCrashReportsCollectionEnabled());
    // Initialize alone does not make the reports ready, even with the back end registered. The
    // state stays Initialising until the dependencies are resolved, and an exception logged in
    // between is dropped rather than queued.
    TarvoCrashReports::Initialize();
    TarvoCrashReports::LogException(std::runtime_error("still lost"));
    EXPECT_EQ(TarvoCrashReports::State(), TarvoCrashReports::InitState::Initialising);
    backend::BackendDependencies::Resolve(true);
    ASSERT_TRUE(TarvoCrashReports::IsInitialized());
    TarvoCrashReports::LogException(std::runtime_error("kept"));
    std::vector<json> reports = Reports();
    // Of the three exceptions logged, the one that came after the start is written. The empty key
    // list shows that the key set at the beginning was not kept for later either.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["message"], "kept");
    EXPECT_EQ(reports[0]["type"], "std::runtime_error");
    EXPECT_TRUE(reports[0]["keys"].empty());
}

TEST_F(CrashReportsTest, WithoutABackEndEveryCallDoesNothing) {
    EXPECT_FALSE(TarvoCrashReports::InitializeWithResolvedDependencies());
    TarvoCrashReports::Initialize();
    EXPECT_EQ(TarvoCrashReports::State(), TarvoCrashReports::InitState::Failed);
    TarvoCrashReports::LogException(std::runtime_error("nowhere"));
    Present();
    // The back end is registered now, but Initialize leaves the earlier failure standing. The
    // direct start does not depend on that state and succeeds.
    TarvoCrashReports::Initialize();
    EXPECT_FALSE(TarvoCrashReports::IsInitialized()) << "a failed start is not tried again";
    EXPECT_TRUE(TarvoCrashReports::InitializeWithResolvedDependencies()) << "the direct start looks again";
}

TEST_F(CrashReportsTest, ALoggedErrorReachesTheFileWithTheKeysAndRecentLog) {
    Present();
    ASSERT_TRUE(TarvoCrashReports::InitializeWithResolvedDependencies());
    // From here on, error lines of the engine's log become reports too. That is why the
    // Log::Exception call below yields a report without a call to LogException.
    TarvoCrashReports::ReportErrorLines();
    TarvoCrashReports::SetUserId("player-7");
    TarvoCrashReports::SetCustomKey("car", "Sedan");
    TarvoCrashReports::SetCustomKey("speed", 56.5);
    // 2^40 is 1099511627776, too large for 32 bits, so this shows that the integer keeps its full
    // 64-bit width on its way to the file.
    TarvoCrashReports::SetCustomKey("big", int64_t{1} << 40);
    TarvoCrashReports::SetCustomKey("", "ignored");
    // Setting `car` again replaces its value in place instead of adding an entry. The five calls
    // therefore leave three keys, in the order car, speed, big: the empty name is ignored and the
    // repeated one overwrites.
    TarvoCrashReports::SetCustomKey("car", static_cast<const char*>(nullptr));
    TarvoCrashReports::Log("entered the arena");
    testing_support::ExpectErrors(1);
    engine::Log::Exception("routine", std::logic_error("wheel lost"));
    std::vector<json> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    // The message joins the context given to Log::Exception and the exception's own text with a
    // colon.
    EXPECT_EQ(reports[0]["message"], "routine: wheel lost");
    EXPECT_EQ(reports[0]["user_id"], "player-7");
    const json& keys = reports[0]["keys"];
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0]["name"], "car");
    EXPECT_EQ(keys[0]["text"], "") << "a null text is sent empty, in the place of the key";
    EXPECT_EQ(keys[1]["number"], 56.5);
    EXPECT_EQ(keys[2]["integer"].get<int64_t>(), int64_t{1} << 40);
    EXPECT_EQ(reports[0]["log"], json::array({"entered the arena"}));
}

TEST_F(CrashReportsTest, AnExceptionNothingCaughtIsReportedFatalOnlyWhenThatIsAsked) {
    EXPECT_FALSE(TarvoCrashReports::ReportUncaughtExceptionsAsFatal()) << "reads false before the start";
    Present();
    TarvoCrashReports::SetReportUncaughtExceptionsAsFatal(true);  // dropped: not ready yet
    ASSERT_TRUE(TarvoCrashReports::InitializeWithResolvedDependencies());
    TarvoCrashReports::ReportErrorLines();
    EXPECT_FALSE(TarvoCrashReports::ReportUncaughtExceptionsAsFatal());

    engine::Event<> pressed;
    pressed.Add(this, [] { CrashReportsThrowExceptionAction().Execute(); });
    // Three error lines are expected: one for each of the two presses, whose handler throws, and
    // one for the Log::Error call.
    testing_support::ExpectErrors(3);
    pressed();  // the engine catches what the handler threw, and the game goes on
    TarvoCrashReports::SetReportUncaughtExceptionsAsFatal(true);
    EXPECT_TRUE(TarvoCrashReports::ReportUncaughtExceptionsAsFatal());
    pressed();
    engine::Log::Error("a wheel is missing");  // an error line of the game's own is never fatal
    std::vector<json> reports = Reports();
    ASSERT_EQ(reports.size(), 3u);
    // Both presses give the same type and text, with the engine's prefix for event handlers in
    // front of the exception's message. They differ in the fatal flag alone, because the setting
    // was switched on between them.
    for (int i : {0, 1}) {
        EXPECT_EQ(reports[i]["type"], "std::runtime_error") << i;
        EXPECT_EQ(reports[i]["message"], "event handler: test exception please ignore") << i;
    }
    EXPECT_FALSE(reports[0]["fatal"]);
    EXPECT_TRUE(reports[1]["fatal"]);
    EXPECT_EQ(reports[2]["type"], "error");
    EXPECT_FALSE(reports[2]["fatal"]);
}

TEST_F(CrashReportsTest, TheTestPanelIsOffInTheGameAndItsButtonsDriveTheReports) {
    engine::Object& screen = engine::NewObject("Screen");
    screen.Add<engine::RectTransform>();
    screen.Add<engine::Canvas>();
    ::CrashReportsTest& off = engine::NewObject("Crash test", &screen).Add<::CrashReportsTest>();
    EXPECT_FALSE(off.Enabled()) << "switched off as it is made";
    EXPECT_EQ(off.Panel(), nullptr) << "and no panel is built";

    // The component builds no panel, so the test builds one itself from the full list of actions.
    // It does so before the reports are started; the buttons are pressed after that.
    CrashReportsTestGui gui(::CrashReportsTest::AllActions(), engine::Rect{{0, 0}, {400, 600}});
    engine::Object& panel = gui.Build(screen);
    std::vector<std::string> labels;
    for (engine::Text* text : panel.GetAllInChildren<engine::Text>()) labels.push_back(text->text);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"CrashReports Test", "Force Crash", "Throw Exception",
                                        "Log Non-Fatal Exception", "Set Custom Key", "Log Message", "Set User Id"}));
    Present();
    ASSERT_TRUE(TarvoCrashReports::InitializeWithResolvedDependencies());
    // The exception button comes last because a report carries the user id, keys and log known at
    // that moment. Pressed first, its report would lack all three. "Force Crash" and "Throw
    // Exception" are left unpressed.
    for (const char* name : {"Set User Id", "Set Custom Key", "Log Message", "Log Non-Fatal Exception"})
        panel.Find(name)->Get<engine::Button>()->onClick();
    std::vector<json> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["message"], "test non-fatal exception please ignore");
    EXPECT_EQ(reports[0]["user_id"], "test_user_id");
    EXPECT_EQ(reports[0]["keys"][0]["name"], "test_key");
    EXPECT_EQ(reports[0]["keys"][0]["text"], "test_value");
    EXPECT_EQ(reports[0]["log"], json::array({"test crashReports log please ignore"}));
    EXPECT_FALSE(reports[0]["fatal"]);
}

}  // namespace
