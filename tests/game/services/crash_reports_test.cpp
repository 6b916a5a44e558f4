#include <nlohmann/json.hpp>

#include "framework/framework_test.h"
#include "game/services/json_lines.h"
#include "game/services/tarvo_crash_reports.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/backend_registry.h"
#include "packages/backend/local_mobile_backend.h"

namespace {

using nlohmann::json;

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
    TarvoCrashReports::Initialize();
    TarvoCrashReports::LogException(std::runtime_error("still lost"));
    EXPECT_EQ(TarvoCrashReports::State(), TarvoCrashReports::InitState::Initialising);
    backend::BackendDependencies::Resolve(true);
    ASSERT_TRUE(TarvoCrashReports::IsInitialized());
    TarvoCrashReports::LogException(std::runtime_error("kept"));
    std::vector<json> reports = Reports();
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
    TarvoCrashReports::Initialize();
    EXPECT_FALSE(TarvoCrashReports::IsInitialized()) << "a failed start is not tried again";
    EXPECT_TRUE(TarvoCrashReports::InitializeWithResolvedDependencies()) << "the direct start looks again";
}

TEST_F(CrashReportsTest, ALoggedErrorReachesTheFileWithTheKeysAndRecentLog) {
    Present();
    ASSERT_TRUE(TarvoCrashReports::InitializeWithResolvedDependencies());
    TarvoCrashReports::ReportErrorLines();
    TarvoCrashReports::SetUserId("player-7");
    TarvoCrashReports::SetCustomKey("car", "Sedan");
    TarvoCrashReports::SetCustomKey("speed", 56.5);
    TarvoCrashReports::SetCustomKey("big", int64_t{1} << 40);
    TarvoCrashReports::SetCustomKey("", "ignored");
    TarvoCrashReports::SetCustomKey("car", static_cast<const char*>(nullptr));
    TarvoCrashReports::Log("entered the arena");
    testing_support::ExpectErrors(1);
    engine::Log::Exception("routine", std::logic_error("wheel lost"));
    std::vector<json> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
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

}  // namespace
