/*
 * Checks the state the game holds while it runs: a static store of typed values under string keys,
 * the defaults of a new session, and the scale of the game clock. The store keeps a value together
 * with its type and answers a mismatch with the caller's default and a logged line, so its tests
 * watch the log as closely as the results. Because the store is static, its fixture empties it
 * before and after each test. The clock tests step frames by hand and compare scaled with unscaled
 * time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/shell/boot/session_data.h"
#include "game/shell/boot/session_data_manager.h"
#include "game/shell/boot/time_manager.h"
#include "support/engine_test.h"

namespace {

/// Collects the warning and info lines of one test, and starts and ends it with an empty store.
class SessionStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionDataManager::ClearAllData();
        // Errors are left out, so an empty list means that the store gave no warning or info line,
        // not that nothing at all was logged.
        testing_support::AlsoListen([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Error) lines.emplace_back(line);
        });
    }
    void TearDown() override { SessionDataManager::ClearAllData(); }
    std::vector<std::string> lines;
};

// A type the store has no setter of its own for, to send through the generic SetData and GetData.
struct Garage {
    int doors = 2;
};

}  // namespace

TEST_F(SessionStoreTest, ValuesReadBackOnlyAsTheTypeTheyWereStoredAs) {
    SessionDataManager::SetInt("level", 3);
    SessionDataManager::SetFloat("speed", 1.5f);
    SessionDataManager::SetString("scene", "one city");
    SessionDataManager::SetBool("fromPause", true);
    SessionDataManager::SetVector3("spawn", {1, 2, 3});
    EXPECT_EQ(SessionDataManager::GetInt("level"), 3);
    EXPECT_EQ(SessionDataManager::GetFloat("speed"), 1.5f);
    EXPECT_EQ(SessionDataManager::GetString("scene"), "one city");
    EXPECT_TRUE(SessionDataManager::GetBool("fromPause"));
    EXPECT_EQ(SessionDataManager::GetVector3("spawn"), engine::Vec3(1, 2, 3));
    EXPECT_TRUE(lines.empty());

    // The default 2 differs from the stored 3, so the result shows which one came back. The logged
    // line names the stored value and the type asked for.
    EXPECT_EQ(SessionDataManager::GetFloat("level", 2), 2) << "an int is not converted to a float";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[SessionDataManager] Cannot cast 3 to typefloat");

    EXPECT_EQ(SessionDataManager::GetInt("missing", 7), 7);
    EXPECT_EQ(lines.size(), 1u) << "a missing key gives the default quietly";

    SessionDataManager::SetString("level", "four");
    EXPECT_EQ(SessionDataManager::GetString("level"), "four") << "a value of any type replaces the earlier one";
    // Five keys were set in all; storing "level" again as a string replaced the int and added no
    // sixth entry.
    EXPECT_EQ(SessionDataManager::GetDataCount(), 5);
}

TEST_F(SessionStoreTest, ObjectsAndEmptyPointersAreKeptAsTheyAre) {
    auto garage = std::make_shared<Garage>();
    SessionDataManager::SetData("garage", garage);
    SessionDataManager::SetData("none", std::shared_ptr<Garage>());
    EXPECT_EQ(SessionDataManager::GetData<std::shared_ptr<Garage>>("garage", nullptr), garage);
    auto fallback = std::make_shared<Garage>();
    // The fallback is a real object here, so a null result can only be the stored pointer. Callers
    // must therefore check for null even when they pass a default.
    EXPECT_EQ(SessionDataManager::GetData<std::shared_ptr<Garage>>("none", fallback), nullptr)
        << "a stored empty pointer is returned, not the default";
    EXPECT_TRUE(lines.empty());
}

TEST_F(SessionStoreTest, EmptyKeysStoreNothing) {
    SessionDataManager::SetInt("", 1);
    EXPECT_EQ(SessionDataManager::GetDataCount(), 0);
    EXPECT_EQ(SessionDataManager::GetInt("", 5), 5);
    // One line comes from the set and one from the get. The list is then cleared so that the next
    // check covers HasData and RemoveData alone.
    EXPECT_EQ(lines, std::vector<std::string>(2, "[SessionDataManager] The key cannot be empty"));
    lines.clear();
    EXPECT_FALSE(SessionDataManager::HasData(""));
    EXPECT_FALSE(SessionDataManager::RemoveData(""));
    EXPECT_TRUE(lines.empty()) << "asking about an empty key is not worth a warning";
}

TEST_F(SessionStoreTest, KeysCanBeListedRemovedAndCleared) {
    SessionDataManager::SetInt("b", 1);
    SessionDataManager::SetBool("a", false);
    SessionDataManager::SetData("c", std::shared_ptr<Garage>());
    // Stored as b, a, c but listed in sorted order, which the printout below follows too.
    EXPECT_EQ(SessionDataManager::GetAllKeys(), (std::vector<std::string>{"a", "b", "c"}));
    SessionDataManager::DebugPrintAllData();
    // An empty pointer prints as null for both value and type, so its Garage type does not show.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"[SessionDataManager] a: False (bool)", "[SessionDataManager] b: 1 (int)",
                                        "[SessionDataManager] c: null (null)"}));
    EXPECT_TRUE(SessionDataManager::RemoveData("b"));
    // The result tells whether something was removed, so a second removal of the same key is
    // false.
    EXPECT_FALSE(SessionDataManager::RemoveData("b"));
    EXPECT_FALSE(SessionDataManager::HasData("b"));
    EXPECT_TRUE(SessionDataManager::HasData("a"));
    SessionDataManager::ClearAllData();
    EXPECT_EQ(SessionDataManager::GetDataCount(), 0);
}

TEST(SessionData, ANewRunHasTheArenaDefaultsAndNoScenario) {
    SessionData session;
    EXPECT_EQ(session.ArenaGameSettings.BotsCount, 10);
    EXPECT_EQ(session.ArenaGameSettings.MatchMode, MatchMode::Endless);
    // Pins the number behind the name, so that reordering the enumerators is noticed wherever the
    // value is kept or passed as an int.
    EXPECT_EQ(static_cast<int>(MatchMode::Endless), 1);
    EXPECT_EQ(session.ArenaGameSettings.SelectedBots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(session.ArenaScenarioData.LevelIndex, 0);
    EXPECT_EQ(session.RateUsData.SessionShowCounter, 0);
    EXPECT_EQ(session.ScenarioArgs, nullptr);
    EXPECT_TRUE(session.InterstitialTriggerCallCounts.empty());
    EXPECT_FALSE(session.IsScenarioLevelCompleted || session.IsNowScenarioSession || session.GamepadAnalyticsSent);
}

class TimeScaleTest : public testing_support::EngineTest {};

TEST_F(TimeScaleTest, SetsTheGameClockThatPhysicsAndTimersFollow) {
    TimeManager::SetTimeScale(TimeManager::kCarInMissionTriggerTimeScale);
    EXPECT_EQ(TimeManager::GetTimeScale(), 0.6f);
    // Ten frames of 0.1 s at scale 0.6 move the game clock by 10 x 0.1 x 0.6 = 0.6, while unscaled
    // time moves by 1.0.
    Frames(10, 0.1);
    EXPECT_NEAR(engine::Time::Now(), 0.6, 1e-6);

    TimeManager::SetTimeScale(0);
    Frames(10, 0.1);
    EXPECT_NEAR(engine::Time::Now(), 0.6, 1e-6) << "a paused game's clock stands still";
    // Both runs of ten frames count here, 1.0 + 1.0, whatever the scale was.
    EXPECT_NEAR(engine::Time::Unscaled(), 2.0, 1e-9) << "while frames go on";

    // Starting from 0, the negative scale is held at 0. The scale then goes back to 1, so the test
    // does not end with the clock stopped.
    TimeManager::SetTimeScale(-1);
    EXPECT_EQ(TimeManager::GetTimeScale(), 0) << "there is no running backwards";
    TimeManager::SetTimeScale(1);
    EXPECT_EQ(TimeManager::GetTimeScale(), 1);
}
