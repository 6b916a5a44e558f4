/*
 * Checks the reading and writing of files on a real disk, and the preferences store that rests on
 * them. The preference tests mostly follow one path: put something where the store's file belongs,
 * reload, read, change and save, then reload again so that the last read comes from the disk and
 * not from memory. The store and its data folder are shared by the whole process, so a test must
 * have its own folder set and reload before it relies on either. What they guard is that a failed
 * or interrupted operation does not lose what was stored.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>

#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
std::string TemporaryFolder() {
    // `mkdtemp` writes the final name over the X's, so this must be a writable array; each call
    // makes a new folder, which the caller removes.
    char pattern[] = "/tmp/crumple-test-XXXXXX";
    return mkdtemp(pattern);
}
}  // namespace

TEST(Files, AKilledWriteLeavesTheOldOrTheNewContentNeverAMix) {
    std::string folder = TemporaryFolder();
    std::string path = folder + "/preferences.json";
    // Two MiB of one letter each: big enough for a kill to land in the middle of a write, equal in
    // length so that size cannot tell them apart, and any mixture equals neither.
    const std::string oldContent(2 << 20, 'o');
    const std::string newContent(2 << 20, 'n');
    ASSERT_TRUE(Files::WriteAtomic(path, oldContent));
    std::mt19937 random(3);
    int sawNew = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot go on into the checks below. Even
            // turns write the new content, odd ones the old.
            for (int i = 0;; ++i) Files::WriteAtomic(path, i % 2 ? oldContent : newContent);
        }
        // A delay of 1 to 21 ms lets the kill land at varying points of a write; the fixed seed
        // repeats the same delays on every run.
        usleep(1000 + random() % 20000);
        kill(child, SIGKILL);
        // Waits until the child is gone, so it cannot still be writing when the file is read.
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
    // A folder at the very path of the file blocks the write. It appears only after the value is
    // set, so that saving is what fails.
    std::filesystem::create_directories(folder + "/blocked/preferences.json/preferences.json");
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(Preferences::Save()) << "still unsaved, so still tried";
    std::filesystem::remove_all(folder + "/blocked/preferences.json/preferences.json");
    // Writes the value with no new change made: the two failures must have left it marked as
    // unsaved.
    EXPECT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("QualitySettingsLevel"), 3);
    std::filesystem::remove_all(folder);
}

TEST(Files, NamesMayNotLeaveTheirFolder) {
    EXPECT_EQ(Files::Inside("/data", "paint/car24.png"), "/data/paint/car24.png");
    // "a/../../b" starts inside but climbs one level too far; a refused name gives an empty
    // string.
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
    // "Russian" was saved before the damage, so getting the fallback shows that no older value
    // lingers in memory.
    EXPECT_EQ(Preferences::GetString("CurrentLanguage", "English"), "English");
    std::vector<std::string> copies = testing_support::DamagedCopies("preferences");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Files::Read(copies[0]), "{\"CurrentLanguage\": ") << "kept for mending";
    std::filesystem::remove_all(folder);
}

TEST(Files, ReadTellsWhatStandsAtAName) {
    std::string folder = TemporaryFolder();
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        Files::ReadOutcome outcome;
    };
    // A plain read would get stuck on two of these: opening a pipe waits for a writer, and
    // /dev/zero never ends. The order matters too, since the second entry is read back by its
    // number after the loop.
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, Files::ReadOutcome::Missing},
        {"a file", [](const std::string& path) { Files::WriteAtomic(path, "text"); }, Files::ReadOutcome::Read},
        {"an empty file", [](const std::string& path) { Files::WriteAtomic(path, ""); }, Files::ReadOutcome::Read},
        {"a link that leads to itself", [](const std::string& path) { std::filesystem::create_symlink(path, path); },
         Files::ReadOutcome::Unreadable},
        {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); }, Files::ReadOutcome::NotAFile},
        {"an endless device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         Files::ReadOutcome::NotAFile},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         Files::ReadOutcome::NotAFile},
        {"one byte over the limit",
         [](const std::string& path) {
             Files::WriteAtomic(path, "");
             std::filesystem::resize_file(path, Files::kLargestRead + 1);
         },
         Files::ReadOutcome::TooLarge},
    };
    int made = 0;
    for (const Case& c : cases) {
        std::string path = folder + "/" + std::to_string(++made);
        c.make(path);
        Files::FileRead read = Files::ReadFile(path);
        EXPECT_EQ(read.outcome, c.outcome) << c.name << ": " << read.problem;
        // An empty file counts as read: the result then holds an empty string, which differs from
        // no result.
        EXPECT_EQ(Files::Read(path).has_value(), c.outcome == Files::ReadOutcome::Read) << c.name;
    }
    EXPECT_EQ(Files::Read(folder + "/2"), "text");
    std::filesystem::remove_all(folder);
}

/// The preferences file as a start finds it, and what saving then does to it.
class PreferencesFile : public testing_support::DataFolderTest {
protected:
    std::string Path() const { return Preferences::FilePath(); }
    // Reads the link itself without following it; one that leads to itself cannot be followed.
    static std::string Target(const std::string& path) { return std::filesystem::read_symlink(path).string(); }
};

TEST_F(PreferencesFile, WhatCannotBeReadIsNeverWrittenOverAndWhatIsDamagedIsKeptWhole) {
    using Problem = Preferences::LoadProblem;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        Problem::Kind kind;
        /// Tells whether the old file, where it now is, is still what was made.
        std::function<bool(const std::string& kept)> same;
    };
    // The brackets balance, so this is valid JSON and only its depth can be the reason for
    // refusing it.
    const std::string nested = "{\"PlayerProgress\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    const Case cases[] = {
        {"a link that leads to itself", [](const std::string& p) { std::filesystem::create_symlink(p, p); },
         Problem::Unreadable, [this](const std::string& kept) { return Target(kept) == Path(); }},
        {"a pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, Problem::Damaged,
         [](const std::string& kept) { return std::filesystem::is_fifo(kept); }},
        {"a link to an endless device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         Problem::Damaged, [](const std::string& kept) { return Target(kept) == "/dev/zero"; }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); }, Problem::Damaged,
         [](const std::string& kept) { return std::filesystem::exists(kept + "/inside"); }},
        {"a file too large to be a save",
         [](const std::string& p) {
             Files::WriteAtomic(p, "{");
             std::filesystem::resize_file(p, Files::kLargestRead + 10);
         },
         Problem::Damaged,
         [](const std::string& kept) { return std::filesystem::file_size(kept) == Files::kLargestRead + 10; }},
        {"brackets nested 50,000 deep", [&](const std::string& p) { Files::WriteAtomic(p, nested); }, Problem::Damaged,
         [&](const std::string& kept) { return Files::Read(kept) == nested; }},
        {"not JSON", [](const std::string& p) { Files::WriteAtomic(p, "{\"CurrentLanguage\": "); }, Problem::Damaged,
         [](const std::string& kept) { return Files::Read(kept) == "{\"CurrentLanguage\": "; }},
    };
    // One reported error per case, the unreadable one included.
    testing_support::ExpectErrors(std::size(cases));
    size_t damaged = 0;
    for (const Case& c : cases) {
        // Clears what the last case left, so that `make` finds the name free. A link is removed
        // itself, not what it points to.
        std::filesystem::remove_all(Path());
        c.make(Path());
        Preferences::Reload();
        // Earlier damaged cases saved 1 under this key, so the fallback of 7 shows that the reload
        // dropped it from memory.
        EXPECT_EQ(Preferences::GetInt("SpeedUnitKmh", 7), 7) << c.name << ": defaults";
        Preferences::SetInt("SpeedUnitKmh", 1);
        Problem problem = Preferences::Problem();
        EXPECT_EQ(problem.kind, c.kind) << c.name;
        if (c.kind == Problem::Unreadable) {
            EXPECT_FALSE(Preferences::Save()) << c.name << ": nothing is saved over it";
            EXPECT_TRUE(c.same(Path())) << c.name << ": left where it was, as it was";
            // An unreadable file is not moved aside, so it does not count towards the copies.
            continue;
        }
        EXPECT_TRUE(Preferences::Save()) << c.name;
        std::vector<std::string> copies = testing_support::DamagedCopies("preferences");
        ASSERT_EQ(copies.size(), ++damaged) << c.name << ": each damaged file is kept under a name of its own";
        // The list runs from oldest to newest, so the last entry is this case's copy.
        EXPECT_EQ(problem.copy, copies.back()) << c.name;
        EXPECT_TRUE(c.same(copies.back())) << c.name << ": kept whole";
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("SpeedUnitKmh"), 1) << c.name << ": the new save is written in its place";
    }
}

TEST_F(PreferencesFile, OnlyTheNewestDamagedCopiesAreKept) {
    testing_support::ExpectErrors(Files::kKeptDamagedCopies + 3);
    for (int i = 0; i < Files::kKeptDamagedCopies + 3; ++i) {
        Files::WriteAtomic(Path(), "damaged " + std::to_string(i));
        Preferences::Reload();
        Preferences::SetInt("SpeedUnitKmh", 1);
        ASSERT_TRUE(Preferences::Save());
    }
    std::vector<std::string> copies = testing_support::DamagedCopies("preferences");
    ASSERT_EQ(copies.size(), size_t{Files::kKeptDamagedCopies});
    // Three more files were damaged than are kept. Numbered from 0, the copies 0, 1 and 2 are
    // dropped, and 3 becomes the oldest.
    EXPECT_EQ(Files::Read(copies.front()), "damaged 3") << "the oldest went first";
    EXPECT_EQ(Files::Read(copies.back()), "damaged " + std::to_string(Files::kKeptDamagedCopies + 2));
}
