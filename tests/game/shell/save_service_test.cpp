/*
 * Tests the save service from its first start to quitting, and the migration that lifts old saves
 * to version 7. The service tests put text into preferences or straight into the file, call
 * Initialize, and then look at the tree, the stored text and the files on disk. Whether a save
 * really wrote is found by deleting the file and seeing if it comes back. The migration tests work
 * without a service: they read a text into a tree and run TryToMigrateData on it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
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

// Initialize grows the slot list to this length, which the tests below check as 82.
constexpr int kCatalogueSize = 82;

/// A service over an empty data folder of its own, on a wall clock that stands still.
class SaveServiceTest : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // 09:00 UTC on 5 January 2027, the moment that the first-start test expects as the
        // rotation start.
        Clock::Set(std::chrono::sys_days(std::chrono::year(2027) / 1 / 5) + std::chrono::hours(9));
    }
    void TearDown() override {
        Clock::UseSystem();
        DataFolderTest::TearDown();
    }

    // The service is returned before Initialize, so a test can still store a text or call Save
    // ahead of the load.
    PlayerProgressService& NewService() { return NewObject("---[GameContext]---").Add<PlayerProgressService>(); }
    // Bypasses the service and puts a text both into preferences and on disk, as an earlier run
    // would have left it.
    static void Store(const std::string& text) {
        Preferences::SetString(PlayerProgressService::kPreferencesKey, text);
        Preferences::Save();
    }
    // Asks preferences, not the file, so a test that wants to know what reached the disk calls
    // Preferences::Reload first.
    static std::string Stored() { return Preferences::GetString(PlayerProgressService::kPreferencesKey); }
    static bool FileOnDisk() { return Files::Exists(Preferences::FilePath()); }
};

}  // namespace

TEST_F(SaveServiceTest, AFirstStartMakesDefaultsAndSavesTheNewRotationStart) {
    PlayerProgressService& service = NewService();
    // There is no tree yet, and writing at this point could replace a good save with nothing, so
    // the call must leave the disk alone.
    service.Save();  // harmless before the load
    EXPECT_FALSE(FileOnDisk());
    service.Initialize(kCatalogueSize);
    ASSERT_TRUE(service.Progress);
    EXPECT_EQ(service.Progress->Version, 7);
    EXPECT_EQ(service.Progress->SlotsConfig.slots.size(), 82u);
    EXPECT_EQ(service.Progress->RotationStartUtcString, "2027-01-05T09:00:00.0000000Z");
    // Compared with == inside EXPECT_TRUE, so a failure does not print two whole saves.
    EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "the rotation start is written at once";
}

TEST_F(SaveServiceTest, WithEventsOffNothingIsWrittenUntilASaveFindsADifference) {
    // With events off no rotation start is needed, so the load has nothing new to write and the
    // short text stays as it was.
    Store(R"({"TimeLimitedEventsData": {"IsEnabled": false}})");
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    EXPECT_EQ(Stored(), R"({"TimeLimitedEventsData": {"IsEnabled": false}})");
    EXPECT_EQ(service.Progress->RotationStartUtcString, "");
    // Save compares the tree's text with the text that was loaded. The test changed nothing, but
    // the tree now spells out the defaults that the short text left out, so it is written.
    service.Save();
    EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "the tree filled with defaults differs from the loaded text";
}

TEST_F(SaveServiceTest, SavingWritesOnlyWhenTheTextChanged) {
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    // The load has already saved the rotation start. With the file removed, its return would give
    // away a needless write.
    std::filesystem::remove(Preferences::FilePath());
    service.Save();
    service.Save();
    EXPECT_FALSE(FileOnDisk()) << "an unchanged tree is not written again";

    service.Progress->UnlockedCars.push_back(12);
    service.Save();
    ASSERT_TRUE(FileOnDisk());
    // Removed again to show that the text of the last write is remembered, not just that of the
    // load.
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
    // Forgets the values in memory, so the second service loads what the first one really wrote to
    // disk.
    Preferences::Reload();
    PlayerProgressService& second = NewService();
    second.Initialize(kCatalogueSize);
    // Equal texts mean that loading a current save alters nothing: no migration step, no new
    // rotation start and no correction of numbers.
    EXPECT_EQ(ToJson(*second.Progress), written);
    std::filesystem::remove(Preferences::FilePath());
    second.Save();
    EXPECT_FALSE(FileOnDisk()) << "nothing changed since the load";
}

TEST_F(SaveServiceTest, DamageRulesAreForcedBackToTheirDefaults) {
    // Both stored values are readable and differ from the defaults, 1 and true, so getting those
    // back shows that the load overrides what the save says.
    Store(R"({"CarDamageSettingsData": {"DamageMultiplier": 3, "CanPullWheels": false}})");
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    EXPECT_EQ(service.Progress->CarDamageSettingsData.DamageMultiplier, 1);
    EXPECT_TRUE(service.Progress->CarDamageSettingsData.CanPullWheels);
}

TEST_F(SaveServiceTest, AnUnreadableSaveStartsAfreshAndIsKeptAside) {
    struct Case {
        // Written as a whole file and not through Store, because some cases hold a number, a list
        // or an object where Store could only put text.
        std::string preferences;  ///< the whole file
        std::string kept;         ///< what the copy of its own holds
    };
    // The first four are texts that are not a save: empty, cut off, a list, and the word null.
    // Each is replaced by a fresh tree, and the kept copy holds the text with its escaping undone.
    const Case cases[] = {
        {R"({"PlayerProgress": ""})", ""},
        {R"({"PlayerProgress": "{\"Version\": 3, \"UnlockedCars\": [1"})", "{\"Version\": 3, \"UnlockedCars\": [1"},
        {R"({"PlayerProgress": "[1, 2]"})", "[1, 2]"},
        {R"({"PlayerProgress": "null"})", "null"},
        // Stored as a value rather than as the text of one: the value itself is kept, whatever its kind.
        {R"({"PlayerProgress": {"Version": 7, "UnlockedCars": [3, 57]}})", R"({"Version":7,"UnlockedCars":[3,57]})"},
        {R"({"PlayerProgress": 12.5})", "12.5"},
        {R"({"PlayerProgress": null})", "null"},
        {R"({"PlayerProgress": [[["deep"]]]})", R"([[["deep"]]])"},
        // Nested far beyond any save: refused before it is read, not a crash.
        {R"({"PlayerProgress": ")" + std::string(50000, '[') + R"("})", std::string(50000, '[')},
    };
    // One logged error for each case, counted over the whole test.
    testing_support::ExpectErrors(std::size(cases));
    size_t count = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteAtomic(Preferences::FilePath(), c.preferences));
        Preferences::Reload();
        PlayerProgressService& service = NewService();
        service.Initialize(kCatalogueSize);
        ASSERT_TRUE(service.Progress) << c.preferences;
        EXPECT_EQ(service.Progress->Version, 7) << c.preferences;
        EXPECT_TRUE(service.Progress->UnlockedCars.empty()) << c.preferences;
        EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "the fresh tree replaces the damaged text";
        EXPECT_EQ(service.StartTrouble().kind, PlayerProgressService::Trouble::Damaged);
        std::vector<std::string> copies = testing_support::DamagedCopies(PlayerProgressService::kDamagedKind);
        // The number of copies goes up by one with each case until it reaches kKeptDamagedCopies
        // and then stays there, which is why the expected count is capped. The macro evaluates its
        // arguments once, so count is raised once a round.
        ASSERT_EQ(copies.size(), std::min(++count, size_t{Files::kKeptDamagedCopies}))
            << "each damaged save is kept under a name of its own";
        // The last name in the list has to be the copy just made, and it is the one the service
        // reports.
        EXPECT_EQ(service.StartTrouble().path, copies.back());
        // The message is cut to 80 characters because the last case is 50000 brackets long.
        EXPECT_TRUE(Files::Read(copies.back()) == c.kept) << c.preferences.substr(0, 80);
        // The check above looked at the values in memory; after a reload the same check covers the
        // file.
        Preferences::Reload();
        EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "and the fresh tree was written";
    }
}

TEST_F(SaveServiceTest, AStoredTextThatIsNotUtf8IsKeptAsItsOwnBytes) {
    testing_support::ExpectErrors(1);
    // The byte 0xff cannot occur in UTF-8. The copy has to hold it unchanged, so the text must not
    // pass through anything that replaces invalid bytes.
    Store("{\"Version\": 3, \"\xff\": 1");
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    std::vector<std::string> copies = testing_support::DamagedCopies(PlayerProgressService::kDamagedKind);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Files::Read(copies[0]), "{\"Version\": 3, \"\xff\": 1");
}

TEST_F(SaveServiceTest, SceneChangesFocusLossPauseAndQuitSave) {
    // Scenes with empty builders are enough here, since only the change from one to the other
    // matters.
    Scenes::Register("InitScene", [](Scene&) {});
    Scenes::Register("MainMenu", [](Scene&) {});
    Scenes::Start("InitScene");
    PlayerProgressService& service = NewService();
    // Loading MainMenu would otherwise destroy the service's object along with the scene it was
    // made in.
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
        // Each trigger gets a new number, because Save writes nothing when the text is the same
        // and a trigger that does not save would then go unnoticed.
        service.Progress->SessionsCounter.TotalRacesCount = ++changes;
        trigger();
        EXPECT_TRUE(Stored() == ToJson(*service.Progress)) << "trigger " << changes;
    }
    // A last change that is left unsaved: the events below must not write it, so the stored text
    // still holds 4.
    service.Progress->SessionsCounter.TotalRacesCount = 100;
    Loop::SendAppFocus(true);
    Loop::SendAppPause(false);
    EXPECT_FALSE(Stored() == ToJson(*service.Progress)) << "regaining focus or resuming does not save";
}

namespace {

// Reads the text over a default tree and then migrates it, so a key missing from the text has
// today's default when the steps run. That is why a bare version 4 ends with variant G.
PlayerProgress Migrated(const std::string& text) {
    PlayerProgress progress;
    EXPECT_TRUE(FromJson(text, progress)) << text;
    TryToMigrateData(progress);
    return progress;
}

// Takes the tree by non-const reference because asking for a race that is not there adds it.
int ProgressOf(PlayerProgress& progress, const std::string& race) {
    return progress.RaceProgressData.GetRaceProgress(race).Progress;
}

}  // namespace

TEST(SaveMigration, EachStoredVersionEntersAtItsOwnStep) {
    // One stored text and what it must become. unlocked is compared in order, since a migrated car
    // goes to the end of the list.
    struct Case {
        const char* text;
        int version;
        ScenarioVariantEnum variant;
        bool firstSession;
        std::deque<int> unlocked;
    };
    // Versions 0 to 2 end with variant E; version 3 keeps its stored variant but is still marked
    // as having reached its first session; from 4 on neither is touched. A save stored as 6 swaps
    // car 78 for 80: [78, 3] becomes {3, 80}, while [3, 78, 80, 78] loses its first 78 and gains
    // nothing, as 80 is there already. A save at 5 reaches 7 with its 78 in place. Versions 7, 8
    // and -1 are left as they are.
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
    // The three stored races show the cap from each side: 9 comes down to 5, 5 stays, and 12 stays
    // because Long Road is not one of the shortened scenarios.
    PlayerProgress progress = Migrated(R"({"Version": 1, "RaceProgressData": {"raceProgressDatas": [
        {"RaceName": "Down Scenario", "Progress": 9}, {"RaceName": "Extreme Track", "Progress": 5},
        {"RaceName": "Long Road", "Progress": 12}]}})");
    EXPECT_EQ(ProgressOf(progress, "Down Scenario"), 5);
    EXPECT_EQ(ProgressOf(progress, "Extreme Track"), 5);
    EXPECT_EQ(ProgressOf(progress, "Long Road"), 12) << "other scenarios keep their progress";
    const auto& races = progress.RaceProgressData.raceProgressDatas;
    // Three stored races plus the two that were missing. The lookups above name races that exist,
    // so they add none themselves.
    ASSERT_EQ(races.size(), 5u) << "the missing shortened scenarios gain entries";
    EXPECT_EQ(races[3].RaceName, "Cistern Scenario");
    EXPECT_EQ(races[3].Progress, 0);
    EXPECT_EQ(races[4].RaceName, "Accident Scenario");
    EXPECT_EQ(progress.Version, 7);
    EXPECT_EQ(progress.ScenarioRacesSettingsData.ScenarioVariant, ScenarioVariantEnum::E);
    EXPECT_TRUE(progress.FirstSessionEventsData.IsFirstSessionReached);
}

TEST_F(SaveServiceTest, AnOldSaveIsMigratedAtLoad) {
    // The load has to do both jobs on this save: exchange car 78 for 80, and grow three slots to
    // 82 without losing the stored ones.
    Store(R"({"Version": 6, "UnlockedCars": [78], "SlotsConfig": {"slots": [1, 2, 3]}})");
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    EXPECT_EQ(service.Progress->Version, 7);
    EXPECT_EQ(service.Progress->UnlockedCars, std::deque<int>{80});
    ASSERT_EQ(service.Progress->SlotsConfig.slots.size(), 82u);
    EXPECT_EQ(service.Progress->SlotsConfig.slots[2], 3);
}

TEST_F(SaveServiceTest, StoredNumbersOutOfTheirRangeAreBroughtWithinItWithAWarning) {
    // Nine of these numbers are whole but out of range and are moved to the nearest limit: -60
    // becomes 0 and 99999999 becomes 86400. 1e300 fits no integer, so Version counts as the wrong
    // kind of value and keeps its default, 7, which also means that no migration step runs.
    Store(R"({"Version": 1e300, "SevenDaysRewardProgressData": {"UnlockedCellsCount": -2147483648},
              "SessionsCounter": {"Count": 2147483647, "TotalRacesCount": -4},
              "RateUsProgressData": {"ShowsCounter": 2147483647},
              "CarUnlockProgressDataHolder": {"UnlockEntries": [{"CarId": -3, "WatchedAdCount": -1}]},
              "InterstitialTimerData": {"FirstTimer": -60, "NextTimer": 99999999},
              "ScreenResolutionVariantData": {"ResolutionVariant": 9}})");
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    const PlayerProgress& progress = *service.Progress;
    EXPECT_EQ(progress.Version, 7) << "a version beyond any integer keeps the default";
    EXPECT_EQ(progress.SevenDaysRewardProgressData.UnlockedCellsCount, 0);
    // Adding one to INT_MAX is undefined behaviour for a signed int, so the limit for a counter
    // has to lie below it.
    EXPECT_LT(progress.SessionsCounter.Count, INT_MAX) << "counting the session on must not overflow";
    EXPECT_EQ(progress.SessionsCounter.TotalRacesCount, 0);
    EXPECT_LT(progress.RateUsProgressData.ShowsCounter, INT_MAX);
    EXPECT_EQ(progress.CarUnlockProgressDataHolder.UnlockEntries[0].CarId, 0);
    EXPECT_EQ(progress.CarUnlockProgressDataHolder.UnlockEntries[0].WatchedAdCount, 0);
    EXPECT_EQ(progress.InterstitialTimerData.FirstTimer, 0);
    EXPECT_EQ(progress.InterstitialTimerData.NextTimer, 86400);
    EXPECT_EQ(progress.ScreenResolutionVariantData.ResolutionVariant, 2);
    const std::vector<std::string>& warnings = testing_support::WarningLines();
    // One warning names the value of the wrong kind and the other sums up the nine moved numbers,
    // so a badly damaged save does not flood the log.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("wrong kind and keep their defaults: Version"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("9 saved numbers are out of their range"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[1].find("SevenDaysRewardProgressData.UnlockedCellsCount -2147483648 to 0"), std::string::npos)
        << warnings[1];
}

TEST_F(SaveServiceTest, AnUnreadableSaveIsLeftAloneAndNothingIsSaved) {
    // The link points at itself, so opening it fails for any user, while the path is still taken.
    std::filesystem::create_symlink(Preferences::FilePath(), Preferences::FilePath());  // cannot be opened
    Preferences::Reload();
    testing_support::ExpectErrors(1);
    PlayerProgressService& service = NewService();
    service.Initialize(kCatalogueSize);
    ASSERT_TRUE(service.Progress);
    EXPECT_EQ(service.StartTrouble().kind, PlayerProgressService::Trouble::Unreadable);
    EXPECT_EQ(service.StartTrouble().path, Preferences::FilePath());
    // A real change, which a working service would write on the next save; here both Save and
    // quitting must leave the disk alone.
    service.Progress->UnlockedCars.push_back(12);
    service.Save();
    Loop::SendAppQuit();
    EXPECT_TRUE(std::filesystem::is_symlink(Preferences::FilePath()));
    // Had something been written in its place, the path would now be an ordinary file and no
    // longer a link to itself.
    EXPECT_EQ(std::filesystem::read_symlink(Preferences::FilePath()), Preferences::FilePath()) << "not written over";
    // The file could not be read at all, so there is nothing to set aside and no copy may appear.
    EXPECT_TRUE(testing_support::DamagedCopies("preferences").empty());
}
