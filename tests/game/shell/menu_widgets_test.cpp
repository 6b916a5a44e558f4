// The small widgets of the menus: a map card's press with and without the fast start, the menu backdrops and the
// bots' retreat tuning.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/framework_test.h"
#include "game/arena/bots/bot_ai_settings_context.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/background_view.h"
#include "game/shell/menu/bots_ai_settings_window.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/menu/menu_panels_base.h"
#include "game/shell/menu/select_location_button.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "game/shell/widgets/on_disable_component.h"
#include "game/shell/widgets/platform_block_disablers.h"
#include "support/save_game.h"

namespace {

// Builds small object trees in code, wires the components' fields by hand and checks what a press,
// a switch on or off, or a slider move does to them. The lambda given to Add fills in a
// component's fields, and the tests then act through the same entry points the menu uses: onClick,
// SetActive and SetValue. The map card and the bots window also write static values that outlive a
// test, so the shared fixture puts those back after each one. Where components must find each
// other first, a frame is run before the first press.
constexpr double kFrame = 1.0 / 60;

// Gives each test a save game of its own and clears the statics these widgets write. The data
// folder is chosen before the save starts, and the base fixture is set up first and torn down
// last.
class MenuWidgetsTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        progress = &testing_support::StartSaveGame().PlayerProgress();
    }
    void TearDown() override {
        // The map name and the retreat tuning are static, so without this a later test would begin
        // with "utah" or with a retreat distance of 12.5 instead of the default 6.
        LevelsAnalytics::location.clear();
        BotAISettingsContext::RetreatDistanceToTarget = BotAISettingsContext::kDefaultRetreatDistanceToTarget;
        BotAISettingsContext::CooldownForRetreat = BotAISettingsContext::kDefaultCooldownForRetreat;
        BotAISettingsContext::RetreatDuration = BotAISettingsContext::kDefaultRetreatDuration;
        FrameworkTest::TearDown();
    }
    // Points into the running save game and is not owned here; SetUp fills it in before each test
    // body.
    PlayerProgress* progress = nullptr;
};

TEST_F(MenuWidgetsTest, AMapCardOpensItsStartPlacesOrWithTheFastStartDrivesFromTheFirst) {
    struct Case {
        bool fastStart;
        bool hasFirstStart;
        // How often the first start place's own button must be pressed by the card: 1 means the
        // card drove off by itself, 0 that it opened its page.
        int wantedStarts;
        MenuPanelType wantedPanel;
    };
    const Case cases[] = {
        {false, true, 0, MenuPanelType::Utah},
        {true, true, 1, MenuPanelType::Menu},
        {true, false, 0, MenuPanelType::Utah},  // nothing to drive from: the page shows as without the fast start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fast start " << c.fastStart << ", first start " << c.hasFirstStart);
        // Has to be set before the card is built below, because the card keeps the value it finds
        // at that time.
        progress->FastStartEvironmentData.IsFastStartEnabled = c.fastStart;
        engine::Object& root = engine::NewObject("menu");
        std::vector<MenuPanelsContainer> panels;
        for (MenuPanelType type : {MenuPanelType::Menu, MenuPanelType::Freeroam, MenuPanelType::Utah})
            panels.push_back({engine::NewObject(MenuPanelTypeName(type), &root), type});
        menuController& menu = root.Add<menuController>([&](menuController& made) {
            made.ingameMenu = true;
            made._menuPanelsContainers = panels;
        });
        // Stands for the first start place. The card knows it only as a button, so a fast start is
        // seen as one more call of this button's onClick.
        engine::Button& first = engine::NewObject("Spawn0", &root).Add<engine::Button>();
        int starts = 0;
        first.onClick.Add(this, [&starts] { ++starts; });
        engine::Button& card = engine::NewObject("Utah", &root).Add<engine::Button>();
        SelectLocationButton& location = card.Owner().Add<SelectLocationButton>([&](SelectLocationButton& made) {
            // The card gets its own button as well as the menu, so a single press can either open
            // the Utah page or be passed on to the start button.
            made._button = card;
            made._menuController = menu;
            made._locationAnalytics = "utah";
            made._locationIndex = 1;
            made._menuPanelType = MenuPanelType::Utah;
            // In the third case the field stays unset, which is what sends the card back to
            // opening its page although the fast start is on.
            if (c.hasFirstStart) made._fastStartSpawnButton = first;
        });
        Frames(1, kFrame);
        // The switch is read when the card is made: turning it over later changes nothing.
        progress->FastStartEvironmentData.IsFastStartEnabled = !c.fastStart;
        EXPECT_EQ(location.FastStartEnabled(), c.fastStart);

        card.onClick();
        EXPECT_EQ(starts, c.wantedStarts);
        EXPECT_EQ(menu.SelectedPanelType(), c.wantedPanel);
        // The index 1 given to the card reaches the menu only when the page opens. With the fast
        // start and a first start place the menu stays on Menu and the location reads -1, meaning
        // none chosen.
        EXPECT_EQ(menu.SelectedLocation(), c.wantedPanel == MenuPanelType::Utah ? 1 : -1);
        EXPECT_EQ(LevelsAnalytics::location, "utah") << "the drive that follows names the map";
        // The handler captures starts by reference, and starts ends with this pass of the loop, so
        // it is taken off under the same owner it was added with.
        first.onClick.RemoveAll(this);
        // The whole tree goes, and a frame passes, before the next case builds another menu with
        // the same names.
        engine::Destroy(root);
        Frames(1, kFrame);
    }
}

TEST_F(MenuWidgetsTest, ABackdropVariantShowsExactlyItsObjectsAndNoneHidesEveryOne) {
    engine::Object& root = engine::NewObject("backgrounds");
    BackgroundView& view = root.Add<BackgroundView>();
    // The list holds MainMenu twice, to show that one variant may light several objects, and an
    // entry under None, to show that such an object stays hidden even when None is the choice.
    const BackgroundVariant listed[] = {BackgroundVariant::None, BackgroundVariant::MainMenu,
                                        BackgroundVariant::MainMenu, BackgroundVariant::Fade};
    std::vector<engine::Object*> objects;
    for (BackgroundVariant variant : listed) {
        objects.push_back(&engine::NewObject("background", &root));
        view._backgrounds.push_back({variant, *objects.back()});
    }
    struct Case {
        BackgroundVariant chosen;
        std::vector<bool> shown;
    };
    // Each row lines up with the list above by position: choosing MainMenu matches entries 1 and 2
    // and gives false, true, true, false. PauseMenuNew has no entry, so everything goes dark as
    // with None.
    const Case cases[] = {
        {BackgroundVariant::MainMenu, {false, true, true, false}},
        {BackgroundVariant::Fade, {false, false, false, true}},
        {BackgroundVariant::PauseMenuNew, {false, false, false, false}},
        {BackgroundVariant::None, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Everything is switched on before each choice, so an object found hidden was hidden by
        // this call and not left so by the previous case.
        for (engine::Object* object : objects) object->SetActive(true);
        view.SetBackground(c.chosen);
        std::vector<bool> shown;
        for (engine::Object* object : objects) shown.push_back(object->ActiveSelf());
        EXPECT_EQ(shown, c.shown) << static_cast<int>(c.chosen);
    }
}

TEST_F(MenuWidgetsTest, APagePutsUpItsBackdropEachTimeItOpens) {
    engine::Object& root = engine::NewObject("menu");
    BackgroundView& view = root.Add<BackgroundView>();
    engine::Object& column = engine::NewObject("column shade", &root);
    engine::Object& whole = engine::NewObject("page shade", &root);
    view._backgrounds = {{BackgroundVariant::MainMenu, column}, {BackgroundVariant::MainMenuOtherCategories, whole}};
    engine::Object& start = engine::NewObject("start page", &root);
    engine::Object& maps = engine::NewObject("maps page", &root);
    for (auto [page, variant] : {std::pair{&start, BackgroundVariant::MainMenu},
                                 std::pair{&maps, BackgroundVariant::MainMenuOtherCategories}}) {
        // The page is off before the activator is added, so the backdrop is not put up while the
        // pages are being built but only when a page is opened below.
        page->SetActive(false);
        page->Add<BackgroundMenuActivatorOnEnable>([&](BackgroundMenuActivatorOnEnable& made) {
            made._backgroundView = view;
            made._variant = variant;
        });
    }
    // Both shades are still on at this point, so the column going dark is the work of the opening
    // page.
    maps.SetActive(true);
    EXPECT_FALSE(column.ActiveSelf());
    EXPECT_TRUE(whole.ActiveSelf());
    maps.SetActive(false);
    // The second opening has to undo the first: the column comes back and the whole-page shade
    // goes, though nothing but the page itself was switched on.
    start.SetActive(true);
    EXPECT_TRUE(column.ActiveSelf());
    EXPECT_FALSE(whole.ActiveSelf());
}

TEST_F(MenuWidgetsTest, TheBotsWindowShowsTheRetreatTuningAndWritesWhatThePlayerMoves) {
    engine::Object& window = engine::NewObject("bots");
    struct Control {
        engine::Slider* slider;
        engine::Text* text;
    };
    // Makes one row of the window, a slider and its caption, under the window object. The pointers
    // it returns stay good as long as the window lives.
    auto control = [&window](const char* name) {
        engine::Object& row = engine::NewObject(name, &window);
        engine::Slider& slider = engine::NewObject("slider", &row).Add<engine::Slider>();
        // The range has to hold every value used below, the largest being 12.5, or the slider
        // could not carry it to the tuning.
        slider.maxValue = 30;
        return Control{&slider, &engine::NewObject("text", &row).Add<engine::Text>()};
    };
    Control distance = control("distance"), cooldown = control("cooldown"), duration = control("duration");
    window.Add<BotsAISettingsWindow>([&](BotsAISettingsWindow& made) {
        made._retreadDistanceSlider = *distance.slider;
        made._retreadDistanceText = distance.text;
        made._cooldownForRetreatSlider = *cooldown.slider;
        made._cooldownForRetreatText = cooldown.text;
        made._retreatDurationSlider = *duration.slider;
        made._retreatDurationText = duration.text;
    });
    // No frame has run since the window was added, so it fills its sliders and captions as it is
    // made. The values are the defaults that TearDown puts back: 6, 0 and 6.
    EXPECT_EQ(distance.slider->Value(), 6);
    EXPECT_EQ(cooldown.slider->Value(), 0);
    EXPECT_EQ(duration.slider->Value(), 6);
    EXPECT_EQ(distance.text->text, "Retreat Distance: 6.00");
    EXPECT_EQ(cooldown.text->text, "Cooldown for Retreat: 0.00");
    EXPECT_EQ(duration.text->text, "Retreat Duration: 6.00");

    // 12.5, 1.125 and 3 are exact in binary, so the tuning can be compared with plain equality
    // after passing through the slider as a float.
    distance.slider->SetValue(12.5f);
    cooldown.slider->SetValue(1.125f);
    duration.slider->SetValue(3);
    EXPECT_EQ(BotAISettingsContext::RetreatDistanceToTarget, 12.5f);
    EXPECT_EQ(BotAISettingsContext::CooldownForRetreat, 1.125f);
    EXPECT_EQ(BotAISettingsContext::RetreatDuration, 3);
    EXPECT_EQ(distance.text->text, "Retreat Distance: 12.50");
    // 1.125 lies exactly between two captions, and 1.13 is wanted. A formatter that rounds ties to
    // the even digit would give 1.12, so the rounding must go upwards here.
    EXPECT_EQ(cooldown.text->text, "Cooldown for Retreat: 1.13");
    EXPECT_EQ(duration.text->text, "Retreat Duration: 3.00");
}

TEST_F(MenuWidgetsTest, TheDisableEventIsRaisedAtEverySwitchOffAndWhenTheObjectGoes) {
    engine::Object& object = engine::NewObject("watched");
    int told = 0;
    object.Add<OnDisableComponent>().OnDisableEvent.Add(this, [&told] { ++told; });
    object.SetActive(false);
    // Switching on raises nothing, so the count stays at 1. It also makes the object active again,
    // so that destroying it is a second switch-off and brings the count to 2.
    object.SetActive(true);
    EXPECT_EQ(told, 1);
    engine::Destroy(object);
    Frames(1, kFrame);
    EXPECT_EQ(told, 2);
}

TEST_F(MenuWidgetsTest, APanelButtonOpensItsPanelAndTheCommunityBackButtonLeadsToTheGraphicsSettings) {
    engine::Object& root = engine::NewObject("menu");
    std::vector<MenuPanelsContainer> panels;
    // The order matters to the last checks, which reach the panels by position: 1 is Media and 2
    // is GraphicsSettings.
    for (MenuPanelType type : {MenuPanelType::Menu, MenuPanelType::Media, MenuPanelType::GraphicsSettings})
        panels.push_back({engine::NewObject(MenuPanelTypeName(type), &root), type});
    menuController& menu = root.Add<menuController>([&](menuController& made) {
        made.ingameMenu = true;
        made._menuPanelsContainers = panels;
    });
    // Makes a button whose menuPanelsBase, on the same object, names the panel to open. The type
    // is captured by value because the lambda's parameter ends with the call.
    auto panelButton = [&](const char* name, MenuPanelType type) -> engine::Button& {
        engine::Button& button = engine::NewObject(name, &root).Add<engine::Button>();
        button.Owner().Add<menuPanelsBase>([type](menuPanelsBase& made) { made.panelType = type; });
        return button;
    };
    engine::Button& media = panelButton("Media", MenuPanelType::Media);
    engine::Button& back = panelButton("CommunityBack", MenuPanelType::Menu);
    // Sits beside the button's menuPanelsBase and is handed that component, whose target it turns
    // from Menu to GraphicsSettings.
    back.Owner().Add<CommunityBackButton>(
        [&](CommunityBackButton& made) { made._menuPanelsBase = *back.Owner().Get<menuPanelsBase>(); });
    Frames(1, kFrame);

    media.onClick();
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::Media);
    back.onClick();
    EXPECT_EQ(menu.SelectedPanelType(), MenuPanelType::GraphicsSettings) << "made for the menu, it leads to settings";
    // The menu keeps its own copy of the list, but both copies refer to the same panel objects, so
    // their state can be read here: opening one panel closed the one before it.
    EXPECT_TRUE(panels[2].panel->ActiveSelf());
    EXPECT_FALSE(panels[1].panel->ActiveSelf());
}

TEST_F(MenuWidgetsTest, TheStoreInformationAndPrivacyBlocksHideThemselvesWhenMade) {
    engine::Object& info = engine::NewObject("InfoBlock");
    info.Add<InfoBlockDisabler>();
    engine::Object& privacy = engine::NewObject("PrivacyPolicy");
    privacy.Add<PrivacyPolicyButtonDisabler>();
    // No frame is run before the checks: each block has to switch its own object off while the
    // component is being added.
    EXPECT_FALSE(info.ActiveSelf());
    EXPECT_FALSE(privacy.ActiveSelf());
}

}  // namespace
