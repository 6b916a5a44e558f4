// Damaged saves through the game's start and one save, each start in a process of its own: a few hundred mutations
// of a played save (of the whole file and of the progress inside it) and the shapes damage and hostile hands leave
// (a deep nest of brackets, a pipe or a device where the file should be, a file that cannot be read, progress of
// the wrong kind, numbers out of range). Every start must end, under 500 MB, and a file the start could not take
// must still be there byte for byte: where it was, or put aside whole. CRUMPLE_MUTATIONS sets the number of
// mutations of each kind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/storage/files.h"
#include "engine/storage/record.h"
#include "game/shell/save/player_progress.h"
#include "robustness/mutator.h"
#include "robustness/played_save.h"
#include "support/engine_test.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kCatalogueSize = 82;
constexpr int kMutationsOfEachKind = 150;
constexpr uint64_t kSeed = 31;
constexpr long kMostKilobytes = 500 * 1024;  ///< peak resident memory of one start
constexpr int kLongestStartSeconds = 30;
/// A start that reads a device endlessly is stopped by this much address space rather than by the machine.
constexpr rlim_t kAddressSpace = rlim_t{4} << 30;

/// What stands at a path, enough to tell whether it was kept byte for byte.
struct Snapshot {
    enum Kind { None, File, Link, Pipe, Folder } kind = None;
    std::string bytes;  ///< of a file; the target of a link
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return {};
    if (S_ISLNK(status.st_mode)) return {Snapshot::Link, fs::read_symlink(path).string()};
    if (S_ISFIFO(status.st_mode)) return {Snapshot::Pipe, {}};
    if (S_ISDIR(status.st_mode)) return {Snapshot::Folder, {}};
    std::ifstream file(path, std::ios::binary);
    return {Snapshot::File, std::string(std::istreambuf_iterator<char>(file), {})};
}

/// A save as a player who has played a while leaves it, as the whole preferences file.
std::string PlayedPreferences() {
    nlohmann::ordered_json file = {{"CurrentLanguage", 30},
                                   {"PlayerProgress", testing_support::PlayedSave(kCatalogueSize)}};
    return file.dump(1);
}

std::string WithProgress(const std::string& progressValue) {
    return R"({"CurrentLanguage": "Russian", "PlayerProgress": )" + progressValue + "}";
}

struct Case {
    std::string name;
    std::function<void(const std::string& path)> make;  ///< puts the case at the preferences file's path
};

std::function<void(const std::string&)> Bytes(std::string bytes) {
    return [bytes = std::move(bytes)](const std::string& path) { std::ofstream(path, std::ios::binary) << bytes; };
}

std::vector<Case> Shapes() {
    std::vector<Case> cases = {
        {"50,000 nested brackets", Bytes(WithProgress(std::string(50000, '[') + std::string(50000, ']')))},
        {"50,000 nested brackets in the progress text", Bytes(WithProgress("\"" + std::string(50000, '[') + "\""))},
        {"a link that leads to itself", [](const std::string& path) { fs::create_symlink(path, path); }},
        {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); }},
        {"a link to an endless device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); }},
        {"more than the largest read",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << "{\"PlayerProgress\": \"";
             fs::resize_file(path, Files::kLargestRead + 1);
         }},
        {"progress as an object", Bytes(WithProgress(R"({"Version": 7, "UnlockedCars": [3, 57]})"))},
        {"progress as a number", Bytes(WithProgress("12"))},
        {"progress as null", Bytes(WithProgress("null"))},
        {"the smallest cell count",
         Bytes(WithProgress(R"("{\"SevenDaysRewardProgressData\": {\"UnlockedCellsCount\": -2147483648}}")"))},
        {"a version of 1e300", Bytes(WithProgress(R"("{\"Version\": 1e300}")"))},
        {"an empty file", Bytes("")},
        {"an empty progress text", Bytes(WithProgress("\"\""))},
    };
    if (::geteuid() != 0)  // the superuser reads any file
        cases.push_back({"a file without read permission", [](const std::string& path) {
                             std::ofstream(path) << PlayedPreferences();
                             fs::permissions(path, fs::perms::none);
                         }});
    return cases;
}

struct Start {
    bool ended = false;
    int status = -1;
    long peakKilobytes = -1;  ///< as the start itself reports it
};

/// The program that makes one start: CRUMPLE_SAVE_START names another build's, to hold that one to the same test.
const char* StartProgram() {
    const char* other = std::getenv("CRUMPLE_SAVE_START");
    return other && *other ? other : CRUMPLE_SAVE_START;
}

/// Runs one start over `folder` and waits for it, killing it after the longest start.
Start StartOver(const std::string& folder) {
    const char* program = StartProgram();
    int report[2];
    if (::pipe(report) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(report[1], STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
#ifndef __SANITIZE_ADDRESS__  // the address checker maps terabytes of shadow at start
        rlimit limit{kAddressSpace, kAddressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
#endif
        ::execl(program, program, folder.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(report[1]);
    ::fcntl(report[0], F_SETFL, O_NONBLOCK);
    Start start;
    std::string said;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLongestStartSeconds);
    for (;;) {
        char bytes[256];
        for (ssize_t n; (n = ::read(report[0], bytes, sizeof bytes)) > 0;) said.append(bytes, static_cast<size_t>(n));
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            for (ssize_t n; (n = ::read(report[0], bytes, sizeof bytes)) > 0;)
                said.append(bytes, static_cast<size_t>(n));
            start.ended = true;
            start.status = status;
            int trouble = 0;
            std::sscanf(said.c_str(), "%d %ld", &trouble, &start.peakKilobytes);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(report[0]);
    return start;
}

/// Whether the old progress value of a preferences text was read by the start (and so could be replaced).
bool ProgressWasTaken(const std::string& before) {
    nlohmann::json file = nlohmann::json::parse(before, nullptr, false);
    if (!file.is_object() || !file.contains("PlayerProgress")) return true;  // no progress: nothing to lose
    const nlohmann::json& value = file["PlayerProgress"];
    PlayerProgress read;
    return value.is_string() && FromJson(value.get<std::string>(), read);
}

std::string ValueText(const std::string& before) {
    // In the order it was written, as the game keeps it.
    const nlohmann::ordered_json value = nlohmann::ordered_json::parse(before)["PlayerProgress"];
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

class MutatedSaves : public testing_support::DataFolderTest {
protected:
    /// One case through a start: it ends, within its memory, and what it did not take is kept as it was.
    void Check(const std::string& name, const std::function<void(const std::string&)>& make) {
        const std::string folder = folder_ + "/case " + std::to_string(++cases_);
        fs::create_directories(folder);
        Files::SetDataFolder(folder);
        const std::string path = Files::DataFolder() + "/preferences.json";
        make(path);
        const Snapshot before = Take(path);
        Start start = StartOver(folder);
        Files::SetDataFolder(folder);
        ASSERT_TRUE(start.ended) << name << ": the start did not end";
        ASSERT_TRUE(WIFEXITED(start.status) && WEXITSTATUS(start.status) == 0)
            << name << ": the start failed with status " << start.status;
        EXPECT_GT(start.peakKilobytes, 0) << name << ": the start did not report its memory";
        EXPECT_LE(start.peakKilobytes, kMostKilobytes) << name;
        peakKilobytes_ = std::max(peakKilobytes_, start.peakKilobytes);

        const Snapshot after = Take(path);
        std::vector<std::string> files = testing_support::DamagedCopies("preferences");
        std::vector<std::string> progress = testing_support::DamagedCopies("progress");
        if (!files.empty()) {
            ++putAside_;
            ASSERT_EQ(files.size(), 1u) << name;
            EXPECT_TRUE(Take(files[0]) == before) << name << ": the file put aside is not the old one";
            EXPECT_TRUE(after.kind == Snapshot::File) << name << ": no new save was written in its place";
        } else if (after == before) {
            ++leftAlone_;
        } else {
            ASSERT_EQ(before.kind, Snapshot::File) << name;
            if (ProgressWasTaken(before.bytes)) {
                ++taken_;
                EXPECT_TRUE(progress.empty()) << name;
            } else {
                ++progressAside_;
                ASSERT_EQ(progress.size(), 1u) << name << ": the unread progress was not kept";
                EXPECT_TRUE(Files::Read(progress[0]) == ValueText(before.bytes)) << name;
            }
        }
        // A folder with no read permission cannot be cleaned up by the fixture otherwise.
        std::error_code ignored;
        fs::permissions(path, fs::perms::owner_all, ignored);
    }

    int cases_ = 0, putAside_ = 0, leftAlone_ = 0, taken_ = 0, progressAside_ = 0;
    long peakKilobytes_ = 0;
};

TEST_F(MutatedSaves, EachStartsTheGameAndLosesNothingItCouldNotRead) {
    for (const Case& shape : Shapes()) Check(shape.name, shape.make);

    testing_support::Mutator mutator(kSeed);
    const std::string played = PlayedPreferences();
    const std::string progress = nlohmann::json::parse(played)["PlayerProgress"].get<std::string>();
    const int mutations = testing_support::MutationCases(kMutationsOfEachKind);
    for (int i = 0; i < mutations; ++i)
        Check("file mutation " + std::to_string(i), Bytes(mutator.Mutate(played, {progress})));
    for (int i = 0; i < mutations; ++i) {
        nlohmann::json value = mutator.Mutate(progress, {played});
        Check("progress mutation " + std::to_string(i),
              Bytes(WithProgress(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))));
    }
    std::printf("%d starts: %d files put aside, %d left alone, %d progress texts put aside, %d read; peak %ld MB\n",
                cases_, putAside_, leftAlone_, progressAside_, taken_, peakKilobytes_ / 1024);
    EXPECT_GT(taken_, 0) << "some mutations leave a save that reads";
    EXPECT_GT(putAside_ + progressAside_, 0);
}
