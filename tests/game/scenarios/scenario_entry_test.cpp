/*
 * Checks what happens as a level opens: which content is shown, where the spawn goes and which
 * bots are let go, along with the menu card and the respawn button's pulse. The content tests make
 * one object for a level and compare the pattern of active ones after Initialize. Other tests
 * drive components through the save, static events and stepped frames. State that outlives a test,
 * such as registered resources and the HUD instance, is undone at the test's end.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "game/bots/death/bot_manager.h"
#include "game/damage/meter/survival_chance.h"
#include "game/health/health_controller.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/respawn_button_animation.h"
#include "game/scenarios/entry/level_components.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/entry/scenario_entry_point.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/menu/scenario_view.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "packages/drive/car_controller.h"
#include "support/engine_test.h"
#include "support/save_game.h"

using namespace engine;

namespace {

class ScenarioEntryTest : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        testing_support::StartSaveGame();
    }
    static PlayerProgress& Save() { return GameContext::Instance->PlayerProgress(); }

    /// Four levels' content, one object each, all shown.
    std::vector<ScenarioContent> Levels() {
        std::vector<ScenarioContent> contents;
        for (int level = 0; level < 4; ++level) {
            Object& part = NewObject("content " + std::to_string(level));
            // A second call replaces these pointers, so Shown() reports on the latest set of
            // objects. The first test relies on this when it goes from the switcher to the
            // disabler.
            parts[static_cast<size_t>(level)] = &part;
            contents.push_back({level, {&part}});
        }
        return contents;
    }
    std::array<bool, 4> Shown() const {
        return {parts[0]->ActiveSelf(), parts[1]->ActiveSelf(), parts[2]->ActiveSelf(), parts[3]->ActiveSelf()};
    }
    std::array<Object*, 4> parts{};
};

}  // namespace

TEST_F(ScenarioEntryTest, ALevelShowsItsContentByTheSwitchersModeAndTheDisablerHidesIt) {
    struct Case {
        SwitchScenarioMode mode;
        std::array<bool, 4> switched, disabled;
    };
    // Patterns for level 2 of 0 to 3. Cumulative shows levels 0 to 2 and hides 3; Sequential shows
    // only 2. The disabler gives the exact opposite in both modes.
    const Case cases[] = {
        {SwitchScenarioMode::Cumulative, {true, true, true, false}, {false, false, false, true}},
        {SwitchScenarioMode::Sequential, {false, false, true, false}, {true, true, false, true}},
    };
    for (const Case& c : cases) {
        ScenarioContentSwitcher& switcher = NewObject("switcher").Add<ScenarioContentSwitcher>();
        switcher._scenarioContents = Levels();
        switcher._displayMode = c.mode;
        Object& spawn = NewObject("spawn");
        switcher._spawnPoint = spawn;
        Object& place = NewObject("level 2 start");
        place.SetPosition({5, 0, 40});
        // The start place is turned by 90 degrees while the spawn is not, so the check below can
        // tell that only the position was taken over.
        place.SetEulerAngles({0, 90, 0});
        switcher._spawnPointPositions = {{2, &place, nullptr}};
        int completed = 0;
        // Subscribed before Initialize, because the event is raised during that call.
        switcher.OnInitializationCompleted.Add(this, [&] { ++completed; });
        switcher.Initialize(2);
        EXPECT_EQ(Shown(), c.switched);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(spawn.Position(), Vec3(5, 0, 40));
        EXPECT_NEAR(spawn.EulerAngles().y, 0, 1e-3) << "rotation stays unless allowed";

        ScenarioContentDisabler& disabler = NewObject("disabler").Add<ScenarioContentDisabler>();
        disabler._scenarioContents = Levels();  // fresh objects, all shown
        disabler._displayMode = SwitchScenarioMode::Cumulative;
        if (c.mode == SwitchScenarioMode::Sequential) disabler._displayMode = SwitchScenarioMode::Sequential;
        disabler.Initialize(2);
        EXPECT_EQ(Shown(), c.disabled);
    }
}

TEST_F(ScenarioEntryTest, ALevelWithoutAStartPlaceKeepsTheScenesOwnContent) {
    ScenarioContentSwitcher& switcher = NewObject("switcher").Add<ScenarioContentSwitcher>();
    switcher._scenarioContents = Levels();
    switcher._displayMode = SwitchScenarioMode::Sequential;
    int completed = 0;
    switcher.OnInitializationCompleted.Add(this, [&] { ++completed; });
    testing_support::ExpectErrors(1);
    // Level 3 has content but no start place. Initialize gives up before it hides anything: the
    // four objects stay shown and completion is not announced, so listeners must not count on the
    // event.
    switcher.Initialize(3);
    EXPECT_EQ(Shown(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(completed, 0);
}

TEST_F(ScenarioEntryTest, TheEntryPointLetsGoOfTheBotsTheLevelSwitchedOff) {
    struct Case {
        int switchedOff, released;
    };
    GameContext::Instance->SessionData.ScenarioArgs = ScenarioArgs::Builder().Build();
    for (Case c : {Case{2, 2}, Case{0, 0}}) {
        Object& root = NewObject("bots");
        for (int i = 0; i < 3; ++i) {
            Object& bot = NewObject("bot " + std::to_string(i), &root);
            bot.Add<HealthController>();
            bot.Add<BotManager>();
            // Switches off the first bots only: with 2, bots 0 and 1 are inactive and bot 2 stays
            // in the race.
            if (i < c.switchedOff) bot.SetActive(false);
        }
        ScenarioEntryPoint& entry = NewObject("entry").Add<ScenarioEntryPoint>();
        entry._releaseInactiveBotsRoot = root;
        EXPECT_EQ(entry.ReleaseInactiveBots(), c.released);
        // The count is returned at once, but the destroyed bots leave the scene only as frames
        // run.
        Frames(2, 0.02);
        // Inactive children are counted too, so 3 - 2 = 1 proves that the two bots are gone and
        // not just hidden.
        EXPECT_EQ(root.GetAllInChildren<BotManager>(true).size(), static_cast<size_t>(3 - c.released));
    }
}

TEST_F(ScenarioEntryTest, UnloadingUnusedAssetsKeepsThoseStillHeld) {
    int made = 0;
    // The counter numbers the assets as they are made: the held one is 1, the loose one 2, and a
    // loose one loaded again after the unloading is 3.
    Resources::Register<int>("Test/Held", [&] { return std::make_shared<int>(++made); });
    Resources::Register<int>("Test/Loose", [&] { return std::make_shared<int>(++made); });
    std::shared_ptr<int> held = Resources::Load<int>("Test/Held");
    // The returned pointer is dropped at once, so only the resource cache still has this asset.
    Resources::Load<int>("Test/Loose");
    EXPECT_GE(Resources::UnloadUnused(), 1);
    EXPECT_EQ(Resources::Load<int>("Test/Held"), held);
    EXPECT_EQ(*Resources::Load<int>("Test/Loose"), 3) << "made afresh";
    // The makers refer to this test's local counter, so they must not stay registered once the
    // test has ended.
    Resources::Unregister("Test/Held");
    Resources::Unregister("Test/Loose");
}

TEST_F(ScenarioEntryTest, TheMenuCardReadsTheLevelsDoneOfItsScenarioOrOfVariantG) {
    auto data = std::make_shared<ScenarioData>();
    data->ScenarioName = "Docks";
    data->_scenes.assign(10, "docks");
    auto variant = std::make_shared<ScenarioData>();
    variant->ScenarioName = "Docks G";
    variant->_scenes.assign(5, "docks g");
    Save().ScenarioRacesSettingsData.ScenarioVariant = ScenarioVariantEnum::A;
    Object& card = NewObject("card");
    Text& line = NewObject("line", &card).Add<Text>();
    // The card is off while the view gets its scenarios and text line, so that its first reading,
    // on activation, finds them set.
    card.SetActive(false);
    scenario::ScenarioView& view = card.Add<scenario::ScenarioView>();
    view._scenarioData = data;
    view._scenarioDataVariantG = variant;
    view._levelText = line;
    card.SetActive(true);
    // Takes the first word of the view's own line, up to the space, so the checks below concern
    // the numbers and not the wording.
    std::string level = scenario::ScenarioView::LevelLine(0, 1).substr(0, line.text.find(' '));
    EXPECT_EQ(line.text, level + " 0/10");
    // Twelve done of ten levels is shown as 10/10: the card caps the count at the scenario's
    // length.
    Save().RaceProgressData.GetRaceProgress("Docks").Progress = 12;
    view.RefreshText();
    EXPECT_EQ(line.text, level + " 10/10") << "a completed scenario";
    Save().ScenarioRacesSettingsData.ScenarioVariant = ScenarioVariantEnum::G;
    view.RefreshText();
    // Variant G has its own name, and so its own progress: nothing done of its five levels,
    // whatever the first scenario has reached.
    EXPECT_EQ(line.text, level + " 0/5");
}

TEST_F(ScenarioEntryTest, AHurtCarStandingStillMakesTheRespawnButtonPulseUntilItMoves) {
    Object& hud = NewObject("hud");
    GameplayUiHolder& root = hud.Add<GameplayUiHolder>();
    // Set by hand because the helper's button is reached through this static instance. It is
    // cleared at the end, as it would otherwise point at this test's HUD.
    GameplayUiHolder::Instance = root;
    Object& respawn = NewObject("respawn", &hud);
    root.RespawnButtonAnimation = respawn.Add<RespawnButtonAnimation>();
    Object& car = NewObject("car");
    // Kinematic, so neither gravity nor contacts move the car and only SetPosition below counts as
    // a move.
    car.Add<RigidBody>().SetKinematic(true);
    drive::CarController& controller = car.Add<drive::CarController>();
    RespawnHelper& helper = NewObject("helper").Add<RespawnHelper>();
    helper.Initialize(&controller);

    survivalChance::OnChangeSurvavialChance.Raise(85);
    // 200 frames of 0.02 s are 4 s, longer than the 3 s that set off the pulse in a hurt car. At
    // 85 nothing may happen.
    Frames(200, 0.02);
    EXPECT_FALSE(helper.Animating()) << "a healthy car is not watched";
    survivalChance::OnChangeSurvavialChance.Raise(79);
    // At 79 the car is watched. 140 frames make 2.8 s, just short of the limit, and the next 20
    // bring it to 3.2 s.
    Frames(140, 0.02);
    EXPECT_FALSE(helper.Animating());
    Frames(20, 0.02);
    EXPECT_TRUE(helper.Animating()) << "3 s without moving";
    car.SetPosition({0, 0, 0.2f});
    // One frame is enough to stop the pulse; the helper does not wait for the car to go on moving.
    Frames(1, 0.02);
    EXPECT_FALSE(helper.Animating()) << "0.2 m is a move";
    GameplayUiHolder::Instance = nullptr;
}
