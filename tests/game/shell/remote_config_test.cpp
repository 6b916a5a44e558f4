// The remote configuration: each key replaces its save record, a failed fetch changes nothing, and a value that is
// not its record stops the handlers after it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/device.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/remote/backend_remote_config.h"
#include "game/shell/save/player_progress_service.h"
#include "support/engine_test.h"

using namespace engine;
using testing_support::ErrorLines;
using testing_support::ExpectErrors;

namespace {
// Passed to PlayerProgressService::Initialize in SetUp, before a test touches the progress tree.
constexpr int kCatalogueSize = 82;

// Each test gets an empty data folder, a stopped clock and one shell object that carries the
// context, the save service and the remote configuration. A test then writes a remote file, or
// leaves it out to get the shipped values, and calls Initialize on remote.
class RemoteConfigTest : public testing_support::EngineTest {
protected:
    // The order matters. The data folder is set before Preferences::Reload, so stored values come
    // from the empty folder, and the clock is stopped before the service starts, because a first
    // start takes its rotation start from it. The context must hold the service before Progress()
    // is used.
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp writes the folder's real name over the X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/crumple-remote-XXXXXX";
        folder_ = mkdtemp(pattern);
        Files::SetDataFolder(folder_);
        Preferences::Reload();
        Clock::Set(std::chrono::sys_days(std::chrono::year(2027) / 3 / 1));
        Object& shell = NewObject(GameContext::kObjectName);
        GameContext& context = shell.Add<GameContext>();
        context.PlayerProgressService = shell.Add<PlayerProgressService>();
        context.PlayerProgressService->Initialize(kCatalogueSize);
        remote = &shell.Add<BackendRemoteConfig>();
    }
    void TearDown() override {
        // The clock is shared by the whole process, so a stopped one would carry over into the
        // next test.
        Clock::UseSystem();
        EngineTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    /// The player's own copy of the remote file, which wins over the shipped one.
    void WriteRemote(const std::string& text) {
        // The data folder starts empty, so the directory is made before the write. Making it again
        // does no harm, which the test that writes several files in a loop relies on.
        std::filesystem::create_directories(folder_ + "/settings");
        Files::WriteAtomic(folder_ + "/" + BackendRemoteConfig::kFile, text);
    }
    // Returns the live tree by reference: changes made here are what the handlers find, and what
    // they replace is seen here at once.
    static PlayerProgress& Progress() { return GameContext::Instance->PlayerProgress(); }
    /// The save as the player left it: changed from the defaults in three remote records.
    static void ChangeThreeRecords() {
        // 57 is neither the default, 24, nor the 37 that other tests fetch, so an untouched, a
        // reset and a fetched record can be told apart.
        Progress().CarSpawnSettingsData.DefaultCar = 57;
        Progress().SevenDaysRewardSettingsData.Enabled = true;
        Progress().FastStartEvironmentData.IsFastStartEnabled = true;
    }

    // Set in SetUp to the component added to the shell object; the fixture does not delete it.
    BackendRemoteConfig* remote = nullptr;
    std::string folder_;
};
}  // namespace

TEST_F(RemoteConfigTest, AFetchedValueReplacesItsRecordAndMissingKeysPutDefaultsBack) {
    ChangeThreeRecords();
    // Each value is itself JSON held as text inside the outer JSON, hence the escaped quotes: the
    // outer parse yields {"UnifiedSpawnEnabled": false}, which is then read as the record.
    WriteRemote(R"({"values": [{"key": "CarSpawn_cfg", "value": "{\"UnifiedSpawnEnabled\": false}"},
                               {"key": "SevenDaysReward_cfg", "value": ""}]})");
    EXPECT_TRUE(remote->Initialize(RemoteConfigHandlers()));
    EXPECT_FALSE(Progress().CarSpawnSettingsData.UnifiedSpawnEnabled);
    EXPECT_EQ(Progress().CarSpawnSettingsData.DefaultCar, 24);            // absent from the value: its default
    EXPECT_TRUE(Progress().SevenDaysRewardSettingsData.Enabled);          // an empty value changes nothing
    EXPECT_FALSE(Progress().FastStartEvironmentData.IsFastStartEnabled);  // absent key: the default record
    ExpectErrors(0);
}

TEST_F(RemoteConfigTest, ABrokenOrFailedFetchLeavesEveryRecordAsItWas) {
    // Three ways to fail: text that is cut off, valid JSON that is an array where an object is
    // expected, and a well-formed object whose own status is not a success.
    const char* fetches[] = {"{\"values\": [", "[1, 2]", R"({"lastFetchStatus": 2, "values": []})"};
    for (const char* fetch : fetches) {
        ChangeThreeRecords();
        // Taken after the changes and before the fetch, so the comparison would show a reset to
        // defaults as well as a partly applied file.
        std::string before = ToJson(Progress());
        WriteRemote(fetch);
        // The expected number is a total for the test, so it grows by one each round: 1, 2, then
        // 3.
        ExpectErrors(static_cast<int>(ErrorLines().size()) + 1);
        EXPECT_FALSE(remote->Initialize(RemoteConfigHandlers())) << fetch;
        EXPECT_EQ(ToJson(Progress()), before) << fetch;
        EXPECT_NE(ErrorLines().back().find("Fetch was unsuccessful"), std::string::npos) << fetch;
    }
}

TEST_F(RemoteConfigTest, WithoutANetworkTheFetchIsSkippedWithAWarningAndTheRecordsStayAsTheyWere) {
    ChangeThreeRecords();
    std::string before = ToJson(Progress());
    // Applying this file would set DefaultCar to 37, so an unchanged tree shows that it was not
    // used.
    WriteRemote(R"({"values": [{"key": "CarSpawn_cfg", "value": "{\"DefaultCar\": 37}"}]})");
    Device::SetReachability(Device::NetworkReachability::NotReachable);
    bool done = remote->Initialize(RemoteConfigHandlers());
    // Put back before the checks, because a failing ASSERT leaves the test at once and the device
    // would stay unreachable for later tests.
    Device::SetReachability(Device::NetworkReachability::LocalAreaNetwork);
    // A skipped fetch counts as done and returns true, unlike a failed one, which returns false.
    EXPECT_TRUE(done);
    EXPECT_EQ(ToJson(Progress()), before);
    ASSERT_EQ(testing_support::WarningLines().size(), 1u);
    EXPECT_NE(testing_support::WarningLines()[0].find("No internet connection. Skipping remote config fetch."),
              std::string::npos);
    ExpectErrors(0);
}

TEST_F(RemoteConfigTest, ABackEndFoundUnavailableAtStartGetsNoRemoteValuesForTheRun) {
    ChangeThreeRecords();
    std::string before = ToJson(Progress());
    WriteRemote(R"({"values": [{"key": "CarSpawn_cfg", "value": "{\"DefaultCar\": 37}"}]})");
    EXPECT_TRUE(remote->InitializeWhenAvailable(false, RemoteConfigHandlers()));
    EXPECT_EQ(ToJson(Progress()), before);
    ASSERT_EQ(testing_support::WarningLines().size(), 1u);
    EXPECT_NE(testing_support::WarningLines()[0].find("Backend dependencies unavailable. Skipping Remote Config"),
              std::string::npos);
    // The same object and the same file, now with the back end available: the value is applied, so
    // it was the flag that held it back in the first call.
    EXPECT_TRUE(remote->InitializeWhenAvailable(true, RemoteConfigHandlers()));
    EXPECT_EQ(Progress().CarSpawnSettingsData.DefaultCar, 37);
    ExpectErrors(0);
}

TEST_F(RemoteConfigTest, OneValueThatIsNotItsRecordStopsTheHandlersAfterIt) {
    ChangeThreeRecords();
    // FastStartEnvironment comes before CarSpawn and SevenDaysReward in the handlers' order.
    WriteRemote(R"({"values": [{"key": "InterstitialTimer_cfg", "value": "{\"FirstTimer\": 77}"},
                               {"key": "FastStartEnvironment_cfg", "value": "{\"IsFastStartEnabled\": \"yes\"} x"}]})");
    ExpectErrors(1);
    EXPECT_FALSE(remote->Initialize(RemoteConfigHandlers()));
    EXPECT_NE(ErrorLines().at(0).find("FastStartEnvironment_cfg"), std::string::npos);
    EXPECT_EQ(Progress().InterstitialTimerData.FirstTimer, 77);  // before it: applied
    // The file has no CarSpawn_cfg key, so had its handler run, the default record with car 24
    // would be here. Staying at 57 proves that it did not run.
    EXPECT_EQ(Progress().CarSpawnSettingsData.DefaultCar, 57);   // after it: untouched
    EXPECT_TRUE(Progress().SevenDaysRewardSettingsData.Enabled);
}

TEST_F(RemoteConfigTest, NewEventsGetARotationStartBeforeTheyReplaceTheOldRecord) {
    // The service already gave the tree a rotation start in SetUp, so it is cleared to show that
    // the handler fills it in again.
    Progress().RotationStartUtcString.clear();
    WriteRemote(R"({"values": [{"key": "TimeLimitedEvents_cfg", "value": "{\"IsEnabled\": true}"}]})");
    EXPECT_TRUE(remote->Initialize(RemoteConfigHandlers()));
    EXPECT_EQ(Progress().RotationStartUtcString, "2027-03-01T00:00:00.0000000Z");
    EXPECT_TRUE(Progress().TimeLimitedEventsData.IsEnabled);
    ExpectErrors(0);
}

TEST_F(RemoteConfigTest, TheShippedValuesOpenTheDailyRewardAndTheNewestCarsAndLeaveTheRestAtTheirDefaults) {
    // No remote file is written here, so the values come from the shipped one.
    EXPECT_TRUE(remote->Initialize(RemoteConfigHandlers()));
    EXPECT_TRUE(Progress().SevenDaysRewardSettingsData.Enabled);
    EXPECT_TRUE(Progress().NewCars130SettingsData.Enabled);
    EXPECT_TRUE(Progress().AvailabilityOfNewCars.Enabled);
    EXPECT_FALSE(Progress().FastStartEvironmentData.IsFastStartEnabled);
    ExpectErrors(0);
}
