#include "content/screens/menu/main_menu.h"

#include <string>

#include "content/arena/arena_menu.h"
#include "content/maps/map_pictures.h"
#include "content/scenarios/events/events_window.h"
#include "content/scenarios/scenario_catalogue.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/freeroam_maps.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "content/screens/menu/rate_us_window.h"
#include "content/screens/menu/scenario_page.h"
#include "content/screens/menu/settings_panels.h"
#include "content/screens/menu/seven_day_reward_view.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "game/level/config.h"
#include "game/services/hidden_information.h"
#include "game/services/levels_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/back_button_service.h"
#include "game/shell/menu/background_view.h"
#include "game/shell/menu/menu_camera_framing.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/menu/select_location_button.h"
#include "game/shell/rate/rate_us_service.h"
#include "game/shell/rate/rate_us_view.h"
#include "game/shell/reward/reward_button.h"
#include "game/shell/reward/seven_day_reward_service.h"
#include "game/shell/reward/seven_day_reward_window.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

constexpr float kEdge = 80;        ///< canvas units from the screen's edge to the title
constexpr float kTitleSize = 112;  ///< canvas units
constexpr float kTitleWidth = 900;
constexpr float kCardHeight = Space::kTouchTarget * 1.6f;
constexpr float kShadeWidth = 860;  ///< canvas units darkened behind the column, from the left edge
constexpr int kDefaultCar = 24;
constexpr float kBadgeSize = 18;                ///< canvas units
const Vec3 kCameraAt{7.6f, 1.7f, 7.2f};         ///< metres, in the showroom
const Vec3 kCameraLooksAt{1.4f, 0.75f, -2.2f};  ///< left of the car, which so stands right of centre
const Vec4 kShade = Linear({0.03f, 0.035f, 0.05f, 0.55f});
const Vec4 kPageShade = Linear({0.03f, 0.035f, 0.05f, 0.45f});

void BuildBrand(Object& screen) {
    Object& brand = NewObject("Brand", &screen);
    brand.Add<RectTransform>().Pin({0, 1}, {kTitleWidth, kTitleSize * 1.9f}, {kEdge, -kEdge * 0.6f});
    Text& title = Label(brand, "CRUMPLE", kTitleSize);
    title.style = FontStyle::Bold;
    title.Box().Stretch({0, kTitleSize * 0.7f, 0, 0});
    // Six quick taps on the title open the developer menu's gate; the title stays no control of the menu's.
    title.raycastTarget = true;
    title.Owner().Add<engine::PointerEvents>();
    title.Owner().Add<HiddenInformation>();
    Text& tagline = Label(brand, menu::Text("menu_tagline"), Type::kBody, Palette::kAccent);
    tagline.Box().Stretch({4, 0, 0, kTitleSize * 1.25f});
    menu::Localise(brand, "menu_tagline");
}

/// A backdrop over the showroom: `width` canvas units from the left edge, or the whole screen at 0.
Object& Shade(Object& screen, const std::string& name, float width, Vec4 colour) {
    Object& shade = NewObject(name, &screen);
    RectTransform& box = shade.Add<RectTransform>();
    box.Stretch();
    if (width > 0) {
        box.anchorMax.x = 0;
        box.sizeDelta.x = width;
        box.anchoredPosition.x = width * 0.5f;
    }
    Image& image = shade.Add<Image>();
    image.color = colour;
    image.raycastTarget = false;
    return shade;
}

/// The start page darkens the column it stands in and leaves the lit car clear; the other pages (settings, maps,
/// start places) stand in the middle and darken the whole showroom, so that the car stays behind them.
BackgroundView& BuildBackgrounds(Object& screen) {
    BackgroundView& view = screen.Add<BackgroundView>();
    view._backgrounds.push_back({BackgroundVariant::MainMenu, Shade(screen, "Shade", kShadeWidth, kShade)});
    view._backgrounds.push_back(
        {BackgroundVariant::MainMenuOtherCategories, Shade(screen, "Page Shade", 0, kPageShade)});
    return view;
}

/// Each page puts up its backdrop when it opens.
void UseBackgrounds(menuController& menu, BackgroundView& view) {
    for (MenuPanelsContainer& entry : menu._menuPanelsContainers) {
        BackgroundVariant variant = entry.panelType == MenuPanelType::Menu ? BackgroundVariant::MainMenu
                                                                           : BackgroundVariant::MainMenuOtherCategories;
        entry.panel->Add<BackgroundMenuActivatorOnEnable>([&](BackgroundMenuActivatorOnEnable& made) {
            made._backgroundView = view;
            made._variant = variant;
        });
    }
}

/// Drives `map` from its spawn `slot`.
void StartFrom(menuController& menu, const menu::FreeroamMap& map, int slot) {
    config::spawnPoint = slot;
    config::selectedScene = SpawnPointsHolderSO::SceneOfName(map.scene);
    menu.clickLoadSlot({.SceneName = map.scene, .DefaultCarFromMenu = kDefaultCar});
}

/// The map picker; each card's press opens its map's start places, or (with the remote fast start on) drives from
/// the first at once. Returns the cards, which learn their first start place once those pages exist.
Object& BuildMapPicker(Object& screen, menuController& menu, const std::vector<menu::FreeroamMap>& maps,
                       std::vector<SelectLocationButton*>& cards) {
    // Two cards a row: six maps fit the screen's height at every shape from 4:3 to 21:9.
    constexpr int kCardsARow = 2;
    int rows = (static_cast<int>(maps.size()) + kCardsARow - 1) / kCardsARow;
    Object& panel = menu::ColumnPanel(screen, "Maps", menu::Text("choose_map"), rows, true, kCardHeight, kCardsARow);
    menu::Localise(panel, "choose_map");
    menu::BackButtonOf(panel).onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Menu); });
    Object* row = nullptr;
    for (size_t i = 0; i < maps.size(); ++i) {
        const menu::FreeroamMap& map = maps[i];
        if (i % kCardsARow == 0) row = &kit::Row(panel, "Maps row " + std::to_string(i / kCardsARow), kCardHeight);
        engine::Button& card =
            menu::CardButton(*row, map.control, menu::Text(map.titleKey), menu::Text(map.detailKey), map.icon);
        menu::CardPicture(card, MenuPicture(map.scene));
        menu::Localise(card.Owner(), map.titleKey);
        menu::Localise(card.Owner(), map.detailKey);
        cards.push_back(&card.Owner().Add<SelectLocationButton>([&](SelectLocationButton& made) {
            made._button = card;
            made._menuController = menu;
            made._locationAnalytics = LevelsAnalytics::LocationOf(map.scene);
            made._locationIndex = static_cast<int>(i);
            made._menuPanelType = map.panelType;
        }));
    }
    return panel;
}

/// A map's start places; returns the first one's button, if it has any.
engine::Button* BuildSpawnPicker(Object& screen, menuController& menu, const menu::FreeroamMap& map) {
    Object& panel = menu::ColumnPanel(screen, map.control + " Starts", menu::Text(map.titleKey), map.slots, true,
                                      Space::kTouchTarget);
    menu::Localise(panel, map.titleKey);
    menu::BackButtonOf(panel).onClick.Add(&menu, &menuController::clickCloseAllLocationsPresets);
    engine::Button* first = nullptr;
    for (int slot = 0; slot < map.slots; ++slot) {
        std::string label = menu::Text("spawn_" + std::to_string(slot));
        engine::Button& start =
            menu::MenuButton(panel, "Spawn" + std::to_string(slot), label, slot == 0 ? "flag" : "place", slot == 0);
        menu::Localise(start.Owner(), "spawn_" + std::to_string(slot));
        start.onClick.Add(&menu, [&menu, map, slot] { StartFrom(menu, map, slot); });
        if (!first) first = &start;
    }
    menu._menuPanelsContainers.push_back({panel, map.panelType});
    return first;
}

/// The daily reward's entry, with a badge while today's cell waits.
void BuildRewardButton(Object& panel) {
    engine::Button& rewards = menu::MenuButton(panel, "Rewards", menu::Text("daily_reward"), "redeem");
    menu::Localise(rewards.Owner(), "daily_reward");
    Object& badge = NewObject("Badge", &rewards.Owner());
    badge.Add<RectTransform>().Pin({1, 0.5f}, Vec2(kBadgeSize), {-Space::kLarge, 0});
    Image& dot = badge.Add<Image>();
    dot.texture = RoundedTexture();
    dot.type = Image::Type::Sliced;
    dot.border = Vec4(Space::kCorner);
    dot.borderScale = kBadgeSize * 0.5f / Space::kCorner;
    dot.color = Palette::kAccent;
    dot.raycastTarget = false;
    rewards.Owner().Add<RewardButton>([&](RewardButton& made) {
        made._rewardsButton = rewards;
        made._rewardsBadge = badge;
        made._source = "main_menu";  // a menu's button: the menu it sits in names the source
    });
}

/// The rating prompt's entry, made only while the prompt would show.
void BuildRateButton(Object& panel, RateUsService& rateUs) {
    engine::Button& rate = menu::MenuButton(panel, "RateUs", menu::Text("rate_game"), "star");
    menu::Localise(rate.Owner(), "rate_game");
    rate.onClick.Add(&rateUs, [&rate, &rateUs] {
        rateUs.ShowInGameRateUs();
        rate.Owner().SetActive(rateUs.WouldShowInGame());
    });
}

struct StartEntries {
    bool maps = false;
    bool scenarios = false;
    bool settings = false;
    bool rewards = false;
    RateUsService* rateUs = nullptr;  ///< set while the rating prompt would show
};

Object& BuildStartPanel(Object& screen, menuController& menu, const StartEntries& entries) {
    bool haveMaps = entries.maps, haveSettings = entries.settings, haveRewards = entries.rewards;
    // The scenarios and the arena share one row (the "Modes" row, where the arena adds its entry), so that the
    // page still fits a 16:9 screen's height.
    int rows = (haveMaps ? 2 : 1) + 1 + (haveSettings ? 1 : 0) + (haveRewards ? 1 : 0) + (entries.rateUs ? 1 : 0);
    Object& panel = menu::ColumnPanel(screen, "Menu", menu::Text("menu_play"), rows, false, Space::kTouchTarget);
    if (haveMaps) {
        engine::Button& drive = menu::MenuButton(panel, "Freeroam", menu::Text("freeroam"), "directions_car", true);
        menu::Localise(drive.Owner(), "freeroam");
        drive.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Freeroam); });
    }
    Object& modes = kit::Row(panel, "Modes", Space::kTouchTarget);
    if (entries.scenarios) {
        engine::Button& play = menu::MenuButton(modes, "Scenarios", menu::Text("scenarios"), "emoji_events");
        menu::Localise(play.Owner(), "scenarios");
        play.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Scenario); });
    }
    if (haveRewards) BuildRewardButton(panel);
    if (entries.rateUs) BuildRateButton(panel, *entries.rateUs);
    if (haveSettings) {
        engine::Button& settings = menu::MenuButton(panel, "Settings", menu::Text("settings"), "settings");
        menu::Localise(settings.Owner(), "settings");
        settings.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::GraphicsSettings); });
    }
    engine::Button& quit = menu::MenuButton(panel, "Quit", menu::Text("quit"), "logout");
    menu::Localise(quit.Owner(), "quit");
    menu::Localise(panel, "menu_play");
    quit.onClick.Add(&menu, [] {
        if (BackButtonService* service = BackButtonService::instance.Get()) service->ShowExitPopup();
    });
    return panel;
}

/// Catches every tap while a map is being started, so that a second one cannot start another.
Object& BuildStartingCover(Object& screen) {
    Object& cover = NewObject("Starting", &screen);
    cover.Add<RectTransform>().Stretch();
    cover.Add<Image>().color = Vec4(0);
    cover.SetActive(false);
    return cover;
}

/// The car the player drives now, as the showroom shows it, in place of the lot's own: parked where that one stands.
/// The lot keeps its car when the player's has no template.
void ShowPlayersCar(Object& standIn) {
    Object& parking = NewObject("menu car");
    parking.SetPose(standIn.Position(), standIn.Rotation());
    Object* shown = CarPictureStudio::BuildDisplayCar(config::curcar, parking);
    if (!shown) {
        Destroy(parking);
        return;
    }
    shown->SetLocalPosition(Vec3(0));
    shown->SetLocalRotation(Quat(1, 0, 0, 0));
    shown->SetLayerRecursively(standIn.Layer());
    standIn.SetActive(false);
}

void BuildMainMenu(Scene&) {
    Object& screen = Screen("Main Menu");
    BackgroundView& backgrounds = BuildBackgrounds(screen);
    BuildBrand(screen);
    menuController& menu = screen.Add<menuController>([](menuController& made) { made.ingameMenu = true; });
    std::vector<menu::FreeroamMap> maps = menu::FreeroamMaps();
    // The settings are the save game's: without the game's context (a test scene) there is no panel for them.
    bool haveSettings = GameContext::Instance && GameContext::Instance->PlayerProgressService;
    SevenDayRewardService* rewards =
        GameContext::Instance ? GameContext::Instance->SevenDayRewardService.Get() : nullptr;
    RateUsService* rateUs = GameContext::Instance ? GameContext::Instance->RateUsService.Get() : nullptr;
    StartEntries entries{.maps = !maps.empty(),
                         .scenarios = !scenarios::Cards().empty(),
                         .settings = haveSettings,
                         .rewards = rewards && rewards->IsButtonVisible(),
                         .rateUs = rateUs && rateUs->WouldShowInGame() ? rateUs : nullptr};
    menu._menuPanelsContainers.push_back({BuildStartPanel(screen, menu, entries), MenuPanelType::Menu});
    menu::AddArenaEntry(screen, menu);
    // The camera's page is the pause menu's alone: only behind the wheel do its changes show.
    if (haveSettings) menu::AddSettingsPanels(screen, menu, {.camera = false});
    std::vector<SelectLocationButton*> cards;
    if (!maps.empty())
        menu._menuPanelsContainers.push_back({BuildMapPicker(screen, menu, maps, cards), MenuPanelType::Freeroam});
    for (size_t i = 0; i < maps.size(); ++i)
        if (engine::Button* first = BuildSpawnPicker(screen, menu, maps[i])) cards[i]->_fastStartSpawnButton = *first;
    menu::BuildScenarioPage(screen, menu);
    UseBackgrounds(menu, backgrounds);
    events::AddEventsWindow(screen, menu);
    menu.loadingUI = BuildStartingCover(screen);
    if (rewards) rewards->UseWindow(&menu::SevenDayRewardView(screen));
    if (rateUs) rateUs->UseView(&menu::RateUsWindow(screen));
    // The showroom's lit lot stands behind the menu, with the player's own car in it, turned so that it stands clear
    // of the menu's column. The lot's test pane of cracked glass would read as a blank sign here.
    Scenes::Load("render showcase", LoadMode::Additive);
    for (Object* root : Scenes::Find("render showcase")->Roots()) {
        if (root->name == "glass pane" || root->name == "pane post") root->SetActive(false);
        if (root->name == "showcase car") ShowPlayersCar(*root);
        if (root->name == "main camera") {
            root->SetPosition(kCameraAt);
            root->LookAt(kCameraLooksAt);
            if (auto* camera = root->Get<engine::Camera>())
                root->Add<menuCameraFraming>(
                    [&](menuCameraFraming& framing) { framing.fieldOfView = camera->fieldOfView; });
        }
    }
}

}  // namespace

void RegisterMainMenu() { Scenes::Register("MainMenu", BuildMainMenu); }

}  // namespace content
