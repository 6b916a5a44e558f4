// The arena's mode selection: the selectors wrap round, the bot choice never empties, the play button keeps the
// choice for the run (and the car 24 from the main menu), the panel shows the last choice again, and the entry
// hides while the arena is switched off.

#include "game/arena/selection/arena_mode_selection_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/core/next_frame_call.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/arena/match/arena_controller.h"
#include "game/arena/selection/bot_selection.h"
#include "game/arena/selection/value_selector.h"
#include "game/level/config.h"
#include "game/shell/save/player_progress.h"
#include "support/engine_test.h"
#include "support/save_game.h"

namespace {

// Both the arena settings and config::curcar live outside the scene, so a test that changes them
// would leak into the next one; the fixture copies them before each test and puts them back after
// it.
class ArenaSelectionTest : public testing_support::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // `kept` is a copy by value, so StartArena can rewrite the current settings without
        // touching what TearDown restores.
        kept = CurrentArenaGameSettings();
        car = config::curcar;
    }
    void TearDown() override {
        CurrentArenaGameSettings() = kept;
        config::curcar = car;
        // Starting the arena asks for a switch, queued for the next frame, that the test never plays.
        framework::NextFrameCall::Clear();
        framework::SceneLoaderBase::Reset();
        DataFolderTest::TearDown();
    }
    // Builds a selector whose range includes both `low` and `high`. The start value goes straight
    // into the field inside the Add callback, without passing through SetCurrentValue, and the
    // label is a child object of the selector's row.
    static ValueSelector& Selector(int low, int high, int value) {
        engine::Object& row = engine::NewObject("selector");
        return row.Add<ValueSelector>([&](ValueSelector& s) {
            s._valueText = engine::NewObject("value", &row).Add<engine::Text>();
            s._minValue = low;
            s._maxValue = high;
            s._currentValue = value;
        });
    }
    // The mark is a separate child object: whether the element counts as chosen can be read from
    // the mark's own active flag while the element itself stays visible.
    static BotElementView& Element(CarType type) {
        engine::Object& object = engine::NewObject("element");
        engine::Object& mark = engine::NewObject("mark", &object);
        return object.Add<BotElementView>([&](BotElementView& e) {
            e._carType = type;
            e._selectedGameObject = mark;
            e._button = object.Add<engine::Button>();
        });
    }
    static BotSelection& Selection(std::vector<BotElementView*> elements) {
        return engine::NewObject("bots").Add<BotSelection>([&](BotSelection& s) {
            for (BotElementView* e : elements) s._botElements.emplace_back(e);
        });
    }

    ArenaGameSettings kept;
    int car = 0;
};

TEST_F(ArenaSelectionTest, TheSelectorWrapsRoundAtBothEnds) {
    ValueSelector& count = Selector(1, 10, 10);
    Frames(1, 0.02);
    // The range 1 to 10 is closed: one up from 10 lands on 1, one down from 1 lands on 10, and
    // only the third press is an ordinary step, to 9.
    count.IncreaseValue();
    EXPECT_EQ(count.CurrentValue(), 1);
    count.DecreaseValue();
    EXPECT_EQ(count.CurrentValue(), 10);
    count.DecreaseValue();
    EXPECT_EQ(count.CurrentValue(), 9);
    EXPECT_EQ(count._valueText->text, "9");
}

TEST_F(ArenaSelectionTest, TheBotChoiceNeverEmpties) {
    BotElementView& muscle = Element(CarType::Muscle);
    BotElementView& truck = Element(CarType::Truck);
    BotSelection& bots = Selection({&muscle, &truck});
    // The selection speaks in car type numbers, not list positions: 1 is Muscle and 6 is Truck in
    // the checks below.
    bots.SetSelectedBots({1});
    // Muscle is the only bot chosen, so the click that would take it out is refused and the list
    // stays {1}.
    muscle._button->onClick.Raise();
    EXPECT_EQ(bots.GetSelectedBots(), std::vector<int>{1});
    truck._button->onClick.Raise();
    EXPECT_EQ(bots.GetSelectedBots(), (std::vector<int>{1, 6}));
    // The same click now works, because Truck is also chosen: {1, 6} becomes {6}, and the mark of
    // the removed element goes dark with it.
    muscle._button->onClick.Raise();
    EXPECT_EQ(bots.GetSelectedBots(), std::vector<int>{6});
    EXPECT_FALSE(muscle._selectedGameObject->ActiveSelf());
}

TEST_F(ArenaSelectionTest, PlayKeepsTheChoiceAndTheNextOpeningShowsIt) {
    // The start value 5 differs from the default count on purpose: the first frame must replace it
    // with the value held in the settings.
    ValueSelector& count = Selector(1, 10, 5);
    ValueSelector& mode = Selector(0, 2, 1);
    BotElementView& muscle = Element(CarType::Muscle);
    BotElementView& police = Element(CarType::Police);
    BotSelection& bots = Selection({&muscle, &police});
    engine::Object& panel = engine::NewObject("panel");
    // The window gets its selectors by reference and fills them from the current settings when it
    // first runs, which is why a frame is played before anything is read or pressed.
    panel.Add<ArenaModeSelectionWindow>([&](ArenaModeSelectionWindow& w) {
        w._botsCountSelector = count;
        w._modeSelector = mode;
        w._botSelection = bots;
        w._modeName = engine::NewObject("name").Add<engine::Text>();
    });
    Frames(1, 0.02);
    EXPECT_EQ(count.CurrentValue(), ArenaGameSettings::kDefaultBotsCount);
    // The default is the top of the range, 10, so one press down gives the 9 expected in the
    // settings.
    count.DecreaseValue();
    mode.IncreaseValue();  // Endless to time match
    // The panel opens with both bots chosen, so this click removes Muscle and leaves Police alone,
    // number 7 in the list below.
    muscle._button->onClick.Raise();
    // This 7 is a car index and has nothing to do with the 7 in SelectedBots; it is set just
    // before the start so that a change made by StartArena would show.
    config::curcar = 7;
    panel.Get<ArenaModeSelectionWindow>()->StartArena();
    const ArenaGameSettings& chosen = CurrentArenaGameSettings();
    EXPECT_EQ(chosen.BotsCount, 9);
    EXPECT_EQ(chosen.MatchMode, MatchMode::TimeMatch);
    EXPECT_EQ(chosen.SelectedBots, std::vector<int>{7});
    EXPECT_EQ(config::curcar, 7) << "started from elsewhere than the main menu, the car stays";

    // Clears the scene with the first panel and its selectors. The chosen settings are not scene
    // objects, so they carry over to the second panel.
    engine::Loop::Reset();
    ValueSelector& again = Selector(1, 10, 5);
    // Only the count selector is wired here, so the window also has to open without a mode
    // selector, a bot choice or a name label.
    engine::NewObject("panel").Add<ArenaModeSelectionWindow>(
        [&](ArenaModeSelectionWindow& w) { w._botsCountSelector = again; });
    Frames(1, 0.02);
    EXPECT_EQ(again.CurrentValue(), 9);
}

TEST_F(ArenaSelectionTest, AValueWithoutAKeyLeavesTheLabelEmptyAndSaysSo) {
    // Six values, 0 to 5, face only three keys: value 0 finds its text, while 4 lies past the end
    // of the key list.
    ValueSelector& mode = Selector(0, 5, 0);
    engine::Text& label = engine::NewObject("label").Add<engine::Text>();
    engine::NewObject("names").Add<LocalizedTextValueSelector>([&](LocalizedTextValueSelector& names) {
        names._valueText = label;
        names._valueSelector = mode;
        names._keys = {"Arena/DeathMatch", "Arena/Endless", "Arena/TimeMatch"};
    });
    Frames(1, 0.02);
    EXPECT_FALSE(label.text.empty());
    // The label follows the selector at once, with no frame in between; the old text must be
    // cleared, or the panel would go on naming the previous mode.
    mode.SetCurrentValue(4);
    EXPECT_TRUE(label.text.empty());
    EXPECT_FALSE(testing_support::WarningLines().empty());
}

TEST_F(ArenaSelectionTest, TheEntryHidesWhileTheArenaIsOff) {
    for (bool active : {false, true}) {
        // Each round needs an empty scene, or the entry from the first round would still be there
        // in the second.
        engine::Loop::Reset();
        // The flag is set before the button exists, so the button's first frame already sees the
        // value under test.
        testing_support::StartSaveGame().PlayerProgressService->Progress->ArenaSettingsData.Active = active;
        engine::Object& entry = engine::NewObject("Arena");
        entry.Add<ArenaButton>();
        Frames(1, 0.02);
        EXPECT_EQ(entry.ActiveSelf(), active);
    }
}

}  // namespace
