#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "game/shell/save/player_progress_migration.h"
#include "game/shell/save/player_progress_service.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr int kCatalogueSize = 82;

/// A service over an empty data folder of its own, on a wall clock that stands still.
class SaveServiceTest : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Clock::Set(std::chrono::sys_days(std::chrono::year(2027) / 1 / 5) + std::chrono::hours(9));
    }
    void TearDown() override {
        Clock::UseSystem();
        DataFolderTest::TearDown();
    }

    PlayerProgressService& NewService() { return NewObject("---[GameContext]---").Add<PlayerProgressService>(); }
    static void Store(const std::string& text) {
        Preferences::SetString(PlayerProgressService::kPreferencesKey, text);
        Preferences::Save();
    }
    static std::string Stored() { return Preferences::GetString(PlayerProgressService::kPreferencesKey); }
    static bool FileOnDisk() { return Files::Exists(Preferences::FilePath()); }
};

}  // namespace

TEST_F(SaveServiceTest, AFirstStartMakesDefaultsAndSavesTheNewRotationStart) {
    PlayerProgressService& service = NewService();
    service.Save();  // harmless before the load
    EXPECT_FALSE(FileOnDisk());
    service.Initialize(kCatalogueSize);
    ASSERT_TRUE(service.Progress);
    EXPECT_EQ(service.Progress->Version, 7);
    EXPECT_EQ(service.Progress->SlotsConfig.slots.size(), 82u);
    EXPECT_EQ(service.Progress->RotationStartUtcString, "2027-01-05T09:00:00.0000000Z");
    EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "the rotation start is written at once";
}

TEST_F(SaveServiceTest, WithEventsOffNothingIsWrittenUntilASaveFindsADifference) {
    Store(R"({"TimeLimitedEventsData": {"IsEnabled": false}})");
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    EXPECT_EQ(Stored(), R"({"TimeLimitedEventsData": {"IsEnabled": false}})");
    EXPECT_EQ(service.Progress->RotationStartUtcString, "");
    service.Save();
    EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "the tree filled with defaults differs from the loaded text";
}

TEST_F(SaveServiceTest, SavingWritesOnlyWhenTheTextChanged) {
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    std::filesystem::remove(Preferences::FilePath());
    service.Save();
    service.Save();
    EXPECT_FALSE(FileOnDisk()) << "an unchanged tree is not written again";

    service.Progress->UnlockedCars.push_back(12);
    service.Save();
    ASSERT_TRUE(FileOnDisk());
    std::filesystem::remove(Preferences::FilePath());
    service.Save();
    EXPECT_FALSE(FileOnDisk()) << "two saves with no change in between write once";

    EXPECT_NE(Stored().find(R"("UnlockedCars":[12])"), std::string::npos);
}

TEST_F(SaveServiceTest, ASavedTreeLoadsBackAsTheSameText) {
    std::string written;
    {
        PlayerProgressService& first = NewService();
        first.Initialize(kCatalogueSize);
        first.Progress->RaceProgressData.GetRaceProgress("Down Scenario").Progress = 3;
        first.Progress->CarCustomizationHolder.emplace_back().CarCustomizations.emplace_back().tireN = 2;
        first.Progress->SessionsCounter.Count = 41;
        first.Save();
        written = ToJson(*first.Progress);
    }
    Preferences::Reload();
    PlayerProgressService& second = NewService();
    second.Initialize(kCatalogueSize);
    EXPECT_EQ(ToJson(*second.Progress), written);
    std::filesystem::remove(Preferences::FilePath());
    second.Save();
    EXPECT_FALSE(FileOnDisk()) << "nothing changed since the load";
}

TEST_F(SaveServiceTest, DamageRulesAreForcedBackToTheirDefaults) {
    Store(R"({"CarDamageSettingsData": {"DamageMultiplier": 3, "CanPullWheels": false}})");
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    EXPECT_EQ(service.Progress->CarDamageSettingsData.DamageMultiplier, 1);
    EXPECT_TRUE(service.Progress->CarDamageSettingsData.CanPullWheels);
}

TEST_F(SaveServiceTest, AnUnreadableSaveStartsAfreshAndIsKeptAside) {
    struct Case {
        std::string damaged;
        std::string kept;  ///< what the key of its own holds after the preferences are read again
    };
    const Case cases[] = {
        {"", ""},
        {"{\"Version\": 3, \"UnlockedCars\": [1", "{\"Version\": 3, \"UnlockedCars\": [1"},
        {"[1, 2]", "[1, 2]"},
        {"null", "null"},
        {"{\"Version\": 3, \"\xff\": 1}", "{\"Version\": 3, \"\xef\xbf\xbd\": 1}"},  // not UTF-8: kept readable
    };
    testing_support::ExpectErrors(std::size(cases));
    for (const Case& c : cases) {
        Store(c.damaged);
        PlayerProgressService& service = NewService();
        service.Initialize(kCatalogueSize);
        ASSERT_TRUE(service.Progress) << c.damaged;
        EXPECT_EQ(service.Progress->Version, 7) << c.damaged;
        EXPECT_TRUE(service.Progress->UnlockedCars.empty()) << c.damaged;
        EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "the fresh tree replaces the damaged text";
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetString(PlayerProgressService::kUnreadableKey, "none"), c.kept)
            << "the damaged text is kept under a key of its own";
        EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "and the fresh tree was written with it";
    }
}

TEST_F(SaveServiceTest, SceneChangesFocusLossPauseAndQuitSave) {
    Scenes::Register("InitScene", [](Scene&) {});
    Scenes::Register("MainMenu", [](Scene&) {});
    Scenes::Start("InitScene");
    PlayerProgressService& service = NewService();
    KeepAcrossScenes(service.Owner());
    service.Initialize(kCatalogueSize);

    const std::function<void()> triggers[] = {
        [] { Scenes::Load("MainMenu"); },
        [] { Loop::SendAppFocus(false); },
        [] { Loop::SendAppPause(true); },
        [] { Loop::SendAppQuit(); },
    };
    int changes = 0;
    for (const auto& trigger : triggers) {
        service.Progress->SessionsCounter.TotalRacesCount = ++changes;
        trigger();
        EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "trigger " << changes;
    }
    service.Progress->SessionsCounter.TotalRacesCount = 100;
    Loop::SendAppFocus(true);
    Loop::SendAppPause(false);
    EXPECT_FALSE(Stored() == ToJson(*service.Progress)) << "regaining focus or resuming does not save";
}

namespace {

PlayerProgress Migrated(const std::string& text) {
    PlayerProgress progress;
    EXPECT_TRUE(FromJson(text, progress)) << text;
    TryToMigrateData(progress);
    return progress;
}

int ProgressOf(PlayerProgress& progress, const std::string& race) {
    return progress.RaceProgressData.GetRaceProgress(race).Progress;
}

}  // namespace

TEST(SaveMigration, EachStoredVersionEntersAtItsOwnStep) {
    struct Case {
        const char* text;
        int version;
        ScenarioVariantEnum variant;
        bool firstSession;
        std::deque<int> unlocked;
    };
    const Case cases[] = {
        {R"({"Version": 0})", 7, ScenarioVariantEnum::E, true, {}},
        {R"({"Version": 1, "ScenarioRacesSettingsData": {"ScenarioVariant": 0}})", 7, ScenarioVariantEnum::E, true, {}},
        {R"({"Version": 2, "ScenarioRacesSettingsData": {"ScenarioVariant": 0}})", 7, ScenarioVariantEnum::E, true, {}},
        {R"({"Version": 3, "ScenarioRacesSettingsData": {"ScenarioVariant": 0}})", 7, ScenarioVariantEnum::A, true, {}},
        {R"({"Version": 4})", 7, ScenarioVariantEnum::G, false, {}},
        {R"({"Version": 5, "UnlockedCars": [78, 3]})", 7, ScenarioVariantEnum::G, false, {78, 3}},
        {R"({"Version": 6, "UnlockedCars": [3, 78, 80, 78]})", 7, ScenarioVariantEnum::G, false, {3, 80, 78}},
        {R"({"Version": 6, "UnlockedCars": [78, 3]})", 7, ScenarioVariantEnum::G, false, {3, 80}},
        {R"({"Version": 6, "UnlockedCars": [3, 80]})", 7, ScenarioVariantEnum::G, false, {3, 80}},
        {R"({"Version": 7, "UnlockedCars": [78]})", 7, ScenarioVariantEnum::G, false, {78}},
        {R"({"Version": 8, "UnlockedCars": [78], "ScenarioRacesSettingsData": {"ScenarioVariant": 1}})",
         8,
         ScenarioVariantEnum::B,
         false,
         {78}},
        {R"({"Version": -1})", -1, ScenarioVariantEnum::G, false, {}},
    };
    for (const Case& c : cases) {
        PlayerProgress progress = Migrated(c.text);
        EXPECT_EQ(progress.Version, c.version) << c.text;
        EXPECT_EQ(progress.ScenarioRacesSettingsData.ScenarioVariant, c.variant) << c.text;
        EXPECT_EQ(progress.FirstSessionEventsData.IsFirstSessionReached, c.firstSession) << c.text;
        EXPECT_EQ(progress.UnlockedCars, c.unlocked) << c.text;
    }
}

TEST(SaveMigration, FormatOneCapsTheShortenedScenariosAtFiveLevels) {
    PlayerProgress progress = Migrated(R"({"Version": 1, "RaceProgressData": {"raceProgressDatas": [
        {"RaceName": "Down Scenario", "Progress": 9}, {"RaceName": "Extreme Track", "Progress": 5},
        {"RaceName": "Long Road", "Progress": 12}]}})");
    EXPECT_EQ(ProgressOf(progress, "Down Scenario"), 5);
    EXPECT_EQ(ProgressOf(progress, "Extreme Track"), 5);
    EXPECT_EQ(ProgressOf(progress, "Long Road"), 12) << "other scenarios keep their progress";
    const auto& races = progress.RaceProgressData.raceProgressDatas;
    ASSERT_EQ(races.size(), 5u) << "the missing shortened scenarios gain entries";
    EXPECT_EQ(races[3].RaceName, "Cistern Scenario");
    EXPECT_EQ(races[3].Progress, 0);
    EXPECT_EQ(races[4].RaceName, "Accident Scenario");
    EXPECT_EQ(progress.Version, 7);
    EXPECT_EQ(progress.ScenarioRacesSettingsData.ScenarioVariant, ScenarioVariantEnum::E);
    EXPECT_TRUE(progress.FirstSessionEventsData.IsFirstSessionReached);
}

TEST_F(SaveServiceTest, AnOldSaveIsMigratedAtLoad) {
    Store(R"({"Version": 6, "UnlockedCars": [78], "SlotsConfig": {"slots": [1, 2, 3]}})");
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    EXPECT_EQ(service.Progress->Version, 7);
    EXPECT_EQ(service.Progress->UnlockedCars, std::deque<int>{80});
    ASSERT_EQ(service.Progress->SlotsConfig.slots.size(), 82u);
    EXPECT_EQ(service.Progress->SlotsConfig.slots[2], 3);
}
