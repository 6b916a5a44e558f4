// A phone kills a game at any moment, also while it writes the save. A child process saves in a loop through the
// game's own save path; the parent kills it with SIGKILL at random moments and reads what is on disk as the next
// start would. The save must always be whole and never older than the last one read. CRUMPLE_SAVE_KILLS sets the
// number of kills.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/storage/record.h"
#include "game/shell/save/player_progress_service.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

constexpr int kCatalogueSize = 82;
constexpr int kDefaultKills = 100;
constexpr int kLongestLifeMicroseconds = 30000;  ///< a child lives up to this long after its first save
constexpr uint64_t kSeed = 100;

int Kills() {
    if (const char* asked = std::getenv("CRUMPLE_SAVE_KILLS")) return std::max(1, std::atoi(asked));
    return kDefaultKills;
}

/// The files a write in progress leaves in the folder, beside the ones it replaces.
int TemporaryFiles(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp") != std::string::npos) ++count;
    return count;
}

/// Saves generation after generation until it is killed, telling `told` once the first save is on disk; never
/// returns.
[[noreturn]] void SaveForever(PlayerProgressService& service, int generation, int told) {
    for (bool first = true;; ++generation, first = false) {
        service.Progress->SessionsCounter.TotalRacesCount = generation;
        service.Save();
        if (first) {
            const char saved = 1;
            (void)!::write(told, &saved, 1);
        }
    }
}

}  // namespace

using SaveSurvivesKill = testing_support::DataFolderTest;

TEST_F(SaveSurvivesKill, AKillWhileSavingLeavesTheLastWholeSave) {
    PlayerProgressService& service = NewObject("---[GameContext]---").Add<PlayerProgressService>();
    service.Initialize(kCatalogueSize);
    // A save of a player who has seen the whole game, so that a write takes a while.
    for (int car = 0; car < kCatalogueSize; ++car) service.Progress->UnlockedCars.push_back(car);
    service.Progress->SessionsCounter.TotalRacesCount = 0;
    service.Save();

    std::mt19937_64 random(kSeed);
    int lastRead = 0, killedMidWrite = 0;
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) SaveForever(service, lastRead + 1, channel[1]);
        // Each child writes one whole save before the kill may come, so that every kill can land in any later one.
        char saved = 0;
        ASSERT_EQ(::read(channel[0], &saved, 1), 1) << "the child saved nothing";
        ::close(channel[0]);
        ::close(channel[1]);
        usleep(static_cast<useconds_t>(random() % kLongestLifeMicroseconds));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own";
        if (TemporaryFiles(folder_) > 0) ++killedMidWrite;

        Preferences::Reload();
        ASSERT_TRUE(testing_support::DamagedCopies("preferences").empty()) << "kill " << kill << " damaged the file";
        ASSERT_TRUE(Preferences::HasKey(PlayerProgressService::kPreferencesKey)) << "kill " << kill;
        PlayerProgress read;
        std::string problem;
        ASSERT_TRUE(FromJson(Preferences::GetString(PlayerProgressService::kPreferencesKey), read, &problem))
            << "kill " << kill << ": " << problem;
        EXPECT_EQ(read.UnlockedCars.size(), static_cast<size_t>(kCatalogueSize)) << "kill " << kill;
        ASSERT_GE(read.SessionsCounter.TotalRacesCount, lastRead) << "kill " << kill << " lost a newer save";
        lastRead = read.SessionsCounter.TotalRacesCount;
    }
    std::printf("%d kills, %d during a write, %d saves written, %d temporary files left\n", kills, killedMidWrite,
                lastRead, TemporaryFiles(folder_));
    EXPECT_GT(killedMidWrite, 0) << "no kill landed during a write: the test proved nothing";
    EXPECT_GT(lastRead, kills) << "each child saves at least once";
    // Each killed write leaves its temporary file; the next whole write clears it, so they do not pile up.
    EXPECT_LE(TemporaryFiles(folder_), 1);
}
