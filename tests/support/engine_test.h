#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/loop.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"

namespace testing_support {

/// Error lines logged during the current test. Each test must say how many it expects: any other number fails it.
void ExpectErrors(int count);
const std::vector<std::string>& ErrorLines();
/// Warning lines logged during the current test.
const std::vector<std::string>& WarningLines();
/// Hands every line of the current test, info lines too, to `listener` as well, in the order logged; the error check
/// stays. The next test starts without it.
void AlsoListen(engine::Log::Listener listener);

/// The copies of one kind ("preferences", "progress") put aside in the damaged folder, oldest first.
inline std::vector<std::string> DamagedCopies(std::string_view kind) {
    std::vector<std::string> paths;
    std::error_code error;
    const std::string prefix = std::string(kind) + "-";
    for (std::filesystem::directory_iterator entry(engine::Files::DamagedFolder(), error), end; !error && entry != end;
         entry.increment(error))
        if (entry->path().filename().string().rfind(prefix, 0) == 0) paths.push_back(entry->path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

/// A clean engine for each test: no objects, no scenes (none registered either), clocks at zero.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Loop::Reset();
        engine::Scenes::ClearRegistry();
    }
    void TearDown() override { engine::Loop::Reset(); }
    static void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine::Loop::Frame(seconds);
    }
};

/// A clean engine over an empty data folder of its own, removed after the test; preferences read from it afresh.
class DataFolderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char pattern[] = "/tmp/crumple-test-XXXXXX";
        folder_ = mkdtemp(pattern);
        engine::Files::SetDataFolder(folder_);
        engine::Preferences::Reload();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    std::string folder_;
};

}  // namespace testing_support
