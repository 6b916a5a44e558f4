// The quality levels and the widget that steps them: the bar and name it shows, the ends of its range, a choice
// stored at once and applied on closing, and a stored choice applied on the next start.

#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "engine/storage/preferences.h"
#include "engine/ui/widgets.h"
#include "framework/core/quality_levels.h"
#include "framework/framework_test.h"
#include "framework/ui/quality/quality_settings_menu.h"

using namespace framework;

namespace {
/// Six levels whose draw distances tell them apart and whose samples rise with them.
std::vector<QualityLevel> SixLevels() {
    std::vector<QualityLevel> levels;
    // The integer division gives samples of 1, 1, 2, 2, 4, 4 while draw distances run from 100 to
    // 600. Level 2, for example, has 1 << 1 = 2 samples and a distance of 300. Neighbours may
    // share a sample count but never a distance.
    for (int i = 0; i < 6; ++i)
        levels.push_back({"level_" + std::to_string(i),
                          engine::RenderQuality{.multisamples = 1 << (i / 2), .drawDistance = 100.0f * (i + 1)}});
    return levels;
}
}  // namespace

// Fixture that gives each test the six-level table with level 0 in use and no stored choice.
class QualitySettingsTest : public testing_support::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        UseOwnDataFolder();
        // The order matters: Set throws for a level outside the table, so the table has to be
        // defined first. Preferences are emptied at the end because a widget applies a stored
        // level as soon as it is made.
        QualityLevels::Reset();
        QualityLevels::Define(SixLevels());
        QualityLevels::Set(0);
        engine::Preferences::DeleteAll();
    }
    void TearDown() override {
        // The table is static and would otherwise carry over into the next test.
        QualityLevels::Reset();
        UiFrameworkTest::TearDown();
    }

    // References to parts of the scene built by NewWidget. The struct owns none of them, so it is
    // usable only while those objects exist.
    struct Widget {
        engine::Object& root;
        QualitySettingsMenu& menu;
        engine::Text& name;
        engine::RectTransform& bar;
        engine::Object& increase;
        engine::Object& decrease;
    };
    /// The widget as a settings window holds it: a name, a bar and two arrow buttons on a canvas.
    Widget NewWidget() {
        engine::Object& root = engine::NewObject("Quality");
        root.Add<engine::RectTransform>().sizeDelta = {400, 80};
        root.Add<engine::Canvas>();
        auto element = [&root](const char* name) -> engine::Object& {
            engine::Object& made = engine::NewObject(name, &root);
            made.Add<engine::RectTransform>().sizeDelta = {80, 80};
            return made;
        };
        engine::Text& name = element("Name").Add<engine::Text>();
        engine::RectTransform& bar = *element("Fill").Get<engine::RectTransform>();
        engine::Object& increase = element("Up");
        increase.Add<engine::Image>();
        PointerClickHandler& up = increase.Add<PointerClickHandler>();
        increase.Add<engine::Button>();
        engine::Object& decrease = element("Down");
        decrease.Add<engine::Image>();
        PointerClickHandler& down = decrease.Add<PointerClickHandler>();
        decrease.Add<engine::Button>();
        // The menu receives its text, bar and click handlers inside the callback, so they are set
        // by the time Add returns.
        QualitySettingsMenu& menu = root.Add<QualitySettingsMenu>([&](QualitySettingsMenu& made) {
            made.levelName = name;
            made.fillProgress = bar;
            made.increaseLevel = up;
            made.decreaseLevel = down;
        });
        return {root, menu, name, bar, increase, decrease};
    }
};

TEST_F(QualitySettingsTest, TheArrowsStepInsideTheLevelsShowingNameAndBar) {
    Widget widget = NewWidget();
    // levelCount is the highest index and not the number of levels: 5 for a table of six. The
    // bar's width is the chosen level divided by it.
    EXPECT_EQ(widget.menu.levelCount, 5);
    EXPECT_EQ(widget.menu.targetLevel, 0);
    engine::Ui::Click(widget.decrease);
    EXPECT_EQ(widget.menu.targetLevel, 0) << "no level below the lowest";
    for (int i = 0; i < 3; ++i) engine::Ui::Click(widget.increase);
    EXPECT_EQ(widget.menu.targetLevel, 3);
    EXPECT_FLOAT_EQ(widget.bar.anchorMax.x, 0.6f) << "level 3 of six fills three fifths";
    EXPECT_EQ(widget.bar.anchorMax.y, 1);
    EXPECT_EQ(widget.name.text, "level_3");
    // Four more steps from level 3 would reach 7. The choice stops at 5, and 5 / 5 fills the bar.
    for (int i = 0; i < 4; ++i) engine::Ui::Click(widget.increase);
    EXPECT_EQ(widget.menu.targetLevel, 5) << "no level above the highest";
    EXPECT_FLOAT_EQ(widget.bar.anchorMax.x, 1);
}

TEST_F(QualitySettingsTest, AChoiceIsStoredAtOnceAndAppliedWhenTheWidgetCloses) {
    Widget widget = NewWidget();
    std::vector<int> changes;
    QualityLevels::OnLevelChanged.Add(this, nullptr, [&changes](int level) { changes.push_back(level); });
    engine::Ui::Click(widget.increase);
    engine::Ui::Click(widget.increase);
    // The fallback of -1 is no level at all, so a choice that was never stored could not pass
    // here.
    EXPECT_EQ(engine::Preferences::GetInt(QualitySettingsMenu::settingLevelPref, -1), 2);
    EXPECT_EQ(QualityLevels::Current(), 0) << "nothing changes while the window is open";
    EXPECT_EQ(engine::Renderer::Quality().drawDistance, 100);
    // Switching the widget's object off is what counts as closing the window.
    widget.root.SetActive(false);
    EXPECT_EQ(QualityLevels::Current(), 2);
    // Level 2 draws to 100 * (2 + 1) = 300.
    EXPECT_EQ(engine::Renderer::Quality().drawDistance, 300);
    EXPECT_EQ(engine::Renderer::Quality().multisamples, 2) << "closing applies the expensive changes too";
    // Listeners hear one change, straight to level 2. Level 1, passed on the way by the first
    // click, was never applied.
    EXPECT_EQ(changes, std::vector<int>{2});
    widget.root.SetActive(true);
    EXPECT_EQ(widget.menu.targetLevel, 2) << "opening again shows the level in use";
}

TEST_F(QualitySettingsTest, AStoredChoiceIsAppliedCheaplyWhenTheWidgetIsMadeOnTheNextStart) {
    Widget first = NewWidget();
    // Five steps from level 0 store level 5, while level 0 stays in use.
    for (int i = 0; i < 5; ++i) engine::Ui::Click(first.increase);
    engine::Loop::Frame(0.02);  // the next frame writes the preferences
    // The run is killed with the window open, so nothing was applied; the next start reads the file again.
    engine::Preferences::Reload();
    // Imitates a fresh process: the level in use and the table are set up anew, and only the
    // stored preference carries the choice over.
    QualityLevels::Reset();
    QualityLevels::Define(SixLevels());
    // The renderer's settings are put back to level 0 by hand, so the single sample expected below
    // is a known starting value.
    engine::Renderer::Quality() = QualityLevels::Quality(0);
    Widget widget = NewWidget();
    EXPECT_EQ(QualityLevels::Current(), 5);
    // Level 5 has a distance of 600 and 1 << 2 = 4 samples. Making the widget applies the distance
    // but leaves the samples at 1, whereas closing it applies both.
    EXPECT_EQ(engine::Renderer::Quality().drawDistance, 600);
    EXPECT_EQ(engine::Renderer::Quality().multisamples, 1) << "no render target is remade at start";
    EXPECT_EQ(widget.menu.targetLevel, 5);
}

TEST_F(QualitySettingsTest, LevelsOutsideTheTableAreRefusedOrBroughtInside) {
    // Valid levels run from 0 to 5. Set refuses its neighbours 6 and -1, and an empty table is
    // refused as well.
    EXPECT_THROW(QualityLevels::Set(6), std::out_of_range);
    EXPECT_THROW(QualityLevels::Set(-1), std::out_of_range);
    EXPECT_THROW(QualityLevels::Define({}), std::invalid_argument);
    engine::Preferences::SetInt(QualityLevels::kStoredLevelKey, 40);
    EXPECT_EQ(QualityLevels::Stored(1), 5) << "a stored level from a larger table reads as the highest";
    engine::Preferences::DeleteKey(QualityLevels::kStoredLevelKey);
    // With nothing stored, the caller's fallback is returned. It is 1 here so that it differs from
    // the 5 read above.
    EXPECT_EQ(QualityLevels::Stored(1), 1);
    QualityLevels::Set(4);
    // The new table has one level while level 4 is in use, so the current level has to come down
    // to 0, the highest index left.
    QualityLevels::Define({{"only", {}}});
    EXPECT_EQ(QualityLevels::Current(), 0);
    Widget widget = NewWidget();
    // The highest index is 0 here, so dividing the level by it would give 0 / 0. The bar has to be
    // full instead.
    EXPECT_FLOAT_EQ(widget.bar.anchorMax.x, 1) << "a single level stands full";
}
