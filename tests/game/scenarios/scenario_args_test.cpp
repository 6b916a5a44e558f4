/*
 * Checks how a scenario run turns stored progress into a level index, a scene and a car. The tests
 * build a small scenario in memory, change the live save, and ask a run made by
 * ScenarioArgs::Builder what it would play. Progress counts the levels done, and an order table
 * from the duel variant or the event may stand between that count and the scene. The save is read
 * again when a run is asked, so one run can be questioned repeatedly while the save changes. Bad
 * stored data must lead to the first level without being corrected in the save.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "game/level/config.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "support/engine_test.h"
#include "support/save_game.h"

using namespace engine;

namespace {

/// A game context with a fresh save over an empty data folder of its own.
class ScenarioArgsTest : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The save is started only after the base has set up the data folder, since it lives in
        // that folder.
        testing_support::StartSaveGame();
    }

    static PlayerProgress& Save() { return GameContext::Instance->PlayerProgress(); }
    // A scenario whose scenes are called "level 0", "level 1" and so on, so that a returned scene
    // name tells which index was picked.
    static std::shared_ptr<ScenarioData> Scenario(std::string name, int levels) {
        auto data = std::make_shared<ScenarioData>();
        data->ScenarioName = std::move(name);
        for (int i = 0; i < levels; ++i) data->_scenes.push_back("level " + std::to_string(i));
        return data;
    }
};

}  // namespace

TEST_F(ScenarioArgsTest, ACompletedScenarioReplaysItsLastLevelAndStaysCompleted) {
    auto data = Scenario("Canyon", 3);
    auto args = ScenarioArgs::Builder().WithScenarioData(data).Build();
    args->CalculateLevelIndex();
    EXPECT_EQ(args->LevelIndex, 0);
    EXPECT_EQ(args->GetScene(), "level 0");
    // Five completions of a three-level scenario: the count stops at 3 and does not run past the
    // end.
    for (int i = 0; i < 5; ++i) args->CompleteLevel();
    EXPECT_EQ(args->GetProgress(), 3);
    EXPECT_TRUE(ScenarioUtils::IsScenarioCompleted(*data));
    // A stored 7, as if the scenario had once been longer, is read as 3. No level follows the
    // third, so the last one, index 2, is played again.
    Save().RaceProgressData.GetRaceProgress("Canyon").Progress = 7;
    args->CalculateLevelIndex();
    EXPECT_EQ(args->GetProgress(), 3);
    EXPECT_EQ(args->LevelIndex, 2);
    EXPECT_EQ(args->GetScene(), "level 2");
}

TEST_F(ScenarioArgsTest, TheDuelAndEventsHaveTheirOwnLevelOrders) {
    struct Case {
        int variant;
        const char* scene;
    };
    auto duel = Scenario("EndlesRaceBot", 10);
    auto args = ScenarioArgs::Builder().WithScenarioData(duel).AsTimeLimitedEvent().Build();
    // Progress is 0 throughout, so the variant alone moves the scene: variant 2 opens with level
    // 8, and the unknown variant 3 plays like 0. The run is marked as an event run, yet the duel's
    // order is used.
    for (Case c : {Case{1, "level 0"}, Case{2, "level 8"}, Case{0, "level 0"}, Case{3, "level 0"}}) {
        Save().RaceWithBotScenarioVariant.Variant = c.variant;
        EXPECT_EQ(args->GetScene(), c.scene) << "variant " << c.variant;
    }
    auto event = Scenario("Rockfall", 3);
    Save().TimeLimitedEventsData.Events.front().ScenarioName = "Rockfall";
    // No level is done, so the first entry counts and the event opens with level 2. The same
    // scenario run outside the event ignores this order and opens with level 0.
    Save().TimeLimitedEventsData.Events.front().LevelsOrder = {2, 0, 1};
    EXPECT_EQ(ScenarioArgs::Builder().WithScenarioData(event).AsTimeLimitedEvent().Build()->GetScene(), "level 2");
    EXPECT_EQ(ScenarioArgs::Builder().WithScenarioData(event).Build()->GetScene(), "level 0");
}

TEST_F(ScenarioArgsTest, TheRunsCarIsTheOverrideThenTheScenariosThenThePlayers) {
    // Three different ids, 37 for the player's car, 57 for the scenario's and 66 for the run's
    // override, show which source won.
    config::curcar = 37;
    auto data = Scenario("City", 2);
    data->DefaultCarFromMenu = 57;
    EXPECT_EQ(ScenarioArgs::Builder().WithScenarioData(data).WithPlayerCarId(66).Build()->GetPlayerCarId(true), 66);
    EXPECT_EQ(ScenarioArgs::Builder().WithScenarioData(data).Build()->GetPlayerCarId(true), 57);
    // With false the scenario's car is only a suggestion and the player's 37 stands.
    // ForceCarSetter below makes 57 win here too.
    EXPECT_EQ(ScenarioArgs::Builder().WithScenarioData(data).Build()->GetPlayerCarId(false), 37);
    data->ForceCarSetter = true;
    EXPECT_EQ(ScenarioArgs::Builder().WithScenarioData(data).Build()->GetPlayerCarId(false), 57);
}

TEST_F(ScenarioArgsTest, VariantGIsOfferedOnlyWhenTheSaveChoseItAndItExists) {
    ScenarioData variant;
    Save().ScenarioRacesSettingsData.ScenarioVariant = ScenarioVariantEnum::G;
    EXPECT_TRUE(ScenarioUtils::IsCanGetScenarioDataVariantG(&variant));
    // The save's choice is not enough: without variant data the answer is no, so a caller that
    // gets yes has data to use.
    EXPECT_FALSE(ScenarioUtils::IsCanGetScenarioDataVariantG(nullptr));
    Save().ScenarioRacesSettingsData.ScenarioVariant = ScenarioVariantEnum::F;
    EXPECT_FALSE(ScenarioUtils::IsCanGetScenarioDataVariantG(&variant));
}

TEST_F(ScenarioArgsTest, AShortEventOrderOrABadStoredProgressPlaysTheFirstLevelAndLeavesTheSave) {
    auto event = Scenario("Quarry", 3);
    Save().TimeLimitedEventsData.Events.front().ScenarioName = "Quarry";
    // Two entries for three levels: with two levels done the third entry is wanted, and there is
    // none.
    Save().TimeLimitedEventsData.Events.front().LevelsOrder = {2, 0};
    Save().RaceProgressData.GetRaceProgress("Quarry").Progress = 2;
    testing_support::ExpectErrors(1);
    EXPECT_EQ(ScenarioArgs::Builder().WithScenarioData(event).AsTimeLimitedEvent().Build()->GetScene(), "level 0");
    // One level done picks the second entry, 7, which a scenario with levels 0 to 2 does not have.
    Save().TimeLimitedEventsData.Events.front().LevelsOrder = {2, 7, 0};
    Save().RaceProgressData.GetRaceProgress("Quarry").Progress = 1;
    testing_support::ExpectErrors(2);
    EXPECT_EQ(ScenarioArgs::Builder().WithScenarioData(event).AsTimeLimitedEvent().Build()->GetScene(), "level 0")
        << "an order naming a level the scenario lacks";
    // A negative count is played as level 0, but the -4 stays in the save.
    Save().RaceProgressData.GetRaceProgress("Quarry").Progress = -4;
    auto args = ScenarioArgs::Builder().WithScenarioData(event).Build();
    testing_support::ExpectErrors(4);
    args->CalculateLevelIndex();
    EXPECT_EQ(args->LevelIndex, 0);
    EXPECT_EQ(args->GetScene(), "level 0");
    EXPECT_EQ(Save().RaceProgressData.GetRaceProgress("Quarry").Progress, -4) << "the save is left as it is";
}
