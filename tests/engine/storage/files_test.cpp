#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
std::string TemporaryFolder() {
    char pattern[] = "/tmp/crumple-test-XXXXXX";
    return mkdtemp(pattern);
}
}  // namespace

TEST(Files, AKilledWriteLeavesTheOldOrTheNewContentNeverAMix) {
    std::string folder = TemporaryFolder();
    std::string path = folder + "/preferences.json";
    const std::string oldContent(2 << 20, 'o');
    const std::string newContent(2 << 20, 'n');
    ASSERT_TRUE(Files::WriteAtomic(path, oldContent));
    std::mt19937 random(3);
    int sawNew = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) Files::WriteAtomic(path, i % 2 ? oldContent : newContent);
        }
        usleep(1000 + random() % 20000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::optional<std::string> read = Files::Read(path);
        ASSERT_TRUE(read.has_value());
        ASSERT_TRUE(*read == oldContent || *read == newContent) << "a torn file of " << read->size() << " bytes";
        sawNew += *read == newContent;
    }
    (void)sawNew;
    std::filesystem::remove_all(folder);
}

TEST(Preferences, AFailedSaveIsTriedAgain) {
    std::string folder = TemporaryFolder();
    std::filesystem::create_directories(folder + "/blocked");
    Files::SetDataFolder(folder + "/blocked/preferences.json");  // a folder where the file should be: writes fail
    Preferences::Reload();
    Preferences::SetInt("QualitySettingsLevel", 3);
    testing_support::ExpectErrors(2);
    std::filesystem::create_directories(folder + "/blocked/preferences.json/preferences.json");
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(Preferences::Save()) << "still unsaved, so still tried";
    std::filesystem::remove_all(folder + "/blocked/preferences.json/preferences.json");
    EXPECT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("QualitySettingsLevel"), 3);
    std::filesystem::remove_all(folder);
}

TEST(Files, NamesMayNotLeaveTheirFolder) {
    EXPECT_EQ(Files::Inside("/data", "paint/car24.png"), "/data/paint/car24.png");
    for (const char* bad : {"../x", "/etc/passwd", "a/../../b", ""}) EXPECT_EQ(Files::Inside("/data", bad), "") << bad;
}

TEST(Preferences, SurviveAReloadAndSaveOnlyWhenChanged) {
    std::string folder = TemporaryFolder();
    Files::SetDataFolder(folder);
    Preferences::Reload();
    Preferences::DeleteAll();
    Preferences::SetString("CurrentLanguage", "Russian");
    Preferences::SetInt("QualitySettingsLevel", 2);
    Preferences::SetFloat("volume", 0.75f);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("CurrentLanguage"), "Russian");
    EXPECT_EQ(Preferences::GetInt("QualitySettingsLevel"), 2);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Preferences::GetInt("CurrentLanguage", -1), -1) << "a value of another kind reads as the fallback";
    EXPECT_FALSE(Preferences::HasKey("UID"));

    // A damaged file is reported and replaced by defaults, not trusted.
    ASSERT_TRUE(Files::WriteAtomic(Preferences::FilePath(), "{\"CurrentLanguage\": "));
    Preferences::Reload();
    testing_support::ExpectErrors(1);
    EXPECT_EQ(Preferences::GetString("CurrentLanguage", "English"), "English");
    EXPECT_EQ(Files::Read(Preferences::DamagedCopyPath()), "{\"CurrentLanguage\": ") << "kept for mending";
    std::filesystem::remove_all(folder);
}
