#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/math/random.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "game/layers/game_layers.h"
#include "game/level/config.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "support/engine_test.h"

namespace testing_support {

static std::mutex linesMutex;
static std::vector<std::string> errorLines;
static std::vector<std::string> warningLines;
static int expectedErrors = 0;
static std::vector<std::string> offenders;
static engine::Log::Listener alsoListening;

void AlsoListen(engine::Log::Listener listener) { alsoListening = std::move(listener); }

void ExpectErrors(int count) { expectedErrors = count; }
const std::vector<std::string>& ErrorLines() { return errorLines; }
const std::vector<std::string>& WarningLines() { return warningLines; }
bool ErrorsAsExpected() { return static_cast<int>(errorLines.size()) == expectedErrors; }

/// What travels with the player through a run (the car, its slot, the modes), as the game starts it. Put back before
/// every test, so that no test inherits what another chose and none has to restore what it chose itself.
struct RunConfiguration {
    float shakingValue = config::shakingValue;
    std::string latestLevel = config::latestLevel;
    int curcar = config::curcar;
    int curslot = config::curslot;
    int quality = config::quality;
    int fps = config::fps;
    bool lowDevice = config::lowDevice;
    bool EPM = config::EPM;
    bool wasInGarage = config::wasInGarage;
    int spawnPoint = config::spawnPoint;

    void Restore() const {
        config::shakingValue = shakingValue;
        config::latestLevel = latestLevel;
        config::curcar = curcar;
        config::curslot = curslot;
        config::quality = quality;
        config::fps = fps;
        config::lowDevice = lowDevice;
        config::EPM = EPM;
        config::wasInGarage = wasInGarage;
        config::spawnPoint = spawnPoint;
    }
};
static const RunConfiguration* atStart = nullptr;

/// A test that logged error lines it did not announce with ExpectErrors fails, even outside the EngineTest fixture.
/// Each test also starts without the cars an earlier one put in the catalogue, with the random generator at its
/// start, the run's configuration as the game starts it, and an empty data folder of its own with the preferences
/// read from it, as it would in a process of its own on a new machine (never the player's own save).
class ErrorLineCheck : public ::testing::EmptyTestEventListener {
    std::string dataFolder_;

    void OnTestStart(const ::testing::TestInfo&) override {
        char pattern[] = "/tmp/crumple-unit-XXXXXX";
        dataFolder_ = mkdtemp(pattern) ? pattern : "";
        engine::Files::SetDataFolder(dataFolder_);
        engine::Preferences::Reload();
        CarCatalogue::Clear();
        atStart->Restore();
        engine::Random::Seed(engine::Random::kStartSeed);
        std::lock_guard lock(linesMutex);
        alsoListening = nullptr;
        errorLines.clear();
        warningLines.clear();
        expectedErrors = 0;
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::error_code ignored;
        if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_, ignored);
        std::lock_guard lock(linesMutex);
        if (ErrorsAsExpected()) return;
        std::string name = std::string(test.test_suite_name()) + "." + test.name();
        std::fprintf(stderr, "%s logged %zu error line(s), expected %d:\n", name.c_str(), errorLines.size(),
                     expectedErrors);
        for (auto& line : errorLines) std::fprintf(stderr, "  %s\n", line.c_str());
        offenders.push_back(name);
    }
};

}  // namespace testing_support

int main(int argc, char** argv) {
    static const testing_support::RunConfiguration start;  // read before any test has changed it
    testing_support::atStart = &start;
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetVerbose(false);
    gameLayers::UseCollisionRules();  // as the game has them from its start
    engine::Log::SetListener([](engine::LogLevel level, std::string_view line) {
        std::lock_guard lock(testing_support::linesMutex);
        if (testing_support::alsoListening) testing_support::alsoListening(level, line);
        if (level == engine::LogLevel::Info) return;
        (level == engine::LogLevel::Error ? testing_support::errorLines : testing_support::warningLines)
            .emplace_back(line);
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::ErrorLineCheck);
    int result = RUN_ALL_TESTS();
    return testing_support::offenders.empty() ? result : 1;
}
