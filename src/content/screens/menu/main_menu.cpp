#include "content/screens/menu/main_menu.h"

#include <string>

#include "content/maps/map_pictures.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/freeroam_maps.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/config.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/menu/back_button_service.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/menu/settings_manager.h"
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
const Vec3 kCameraAt{7.6f, 1.7f, 7.2f};         ///< metres, in the showroom
const Vec3 kCameraLooksAt{1.4f, 0.75f, -2.2f};  ///< left of the car, which so stands right of centre
const Vec4 kShade = Linear({0.03f, 0.035f, 0.05f, 0.55f});

void BuildBrand(Object& screen) {
    Object& brand = NewObject("Brand", &screen);
    brand.Add<RectTransform>().Pin({0, 1}, {kTitleWidth, kTitleSize * 1.9f}, {kEdge, -kEdge * 0.6f});
    Text& title = Label(brand, "CRUMPLE", kTitleSize);
    title.style = FontStyle::Bold;
    title.Box().Stretch({0, kTitleSize * 0.7f, 0, 0});
    Text& tagline = Label(brand, menu::Text("menu_tagline"), Type::kBody, Palette::kAccent);
    tagline.Box().Stretch({4, 0, 0, kTitleSize * 1.25f});
}

void BuildShade(Object& screen) {
    Object& shade = NewObject("Shade", &screen);
    RectTransform& box = shade.Add<RectTransform>();
    box.Stretch();
    box.anchorMax.x = 0;
    box.sizeDelta.x = kShadeWidth;
    box.anchoredPosition.x = kShadeWidth * 0.5f;
    Image& image = shade.Add<Image>();
    image.color = kShade;
    image.raycastTarget = false;
}

Object& BuildMapPicker(Object& screen, menuController& menu, const std::vector<menu::FreeroamMap>& maps) {
    Object& panel =
        menu::ColumnPanel(screen, "Maps", menu::Text("choose_map"), static_cast<int>(maps.size()), true, kCardHeight);
    menu::BackButtonOf(panel).onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Menu); });
    for (const menu::FreeroamMap& map : maps) {
        engine::Button& card =
            menu::CardButton(panel, map.control, menu::Text(map.titleKey), menu::Text(map.detailKey), map.icon);
        menu::CardPicture(card, MenuPicture(map.scene));
        MenuPanelType type = map.panelType;
        card.onClick.Add(&menu, [&menu, type] { menu.MenuPanelsBase_OnClick(type); });
    }
    return panel;
}

Object& BuildSpawnPicker(Object& screen, menuController& menu, const menu::FreeroamMap& map) {
    Object& panel = menu::ColumnPanel(screen, map.control + " Starts", menu::Text(map.titleKey), map.slots, true,
                                      Space::kTouchTarget);
    menu::BackButtonOf(panel).onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Freeroam); });
    for (int slot = 0; slot < map.slots; ++slot) {
        std::string label = menu::Text("spawn_" + std::to_string(slot));
        engine::Button& start =
            menu::MenuButton(panel, "Spawn" + std::to_string(slot), label, slot == 0 ? "flag" : "place", slot == 0);
        FreeroamData data{.SceneName = map.scene, .DefaultCarFromMenu = kDefaultCar};
        start.onClick.Add(&menu, [&menu, data, slot] {
            config::spawnPoint = slot;
            menu.clickLoadSlot(data);
        });
    }
    return panel;
}

Object& BuildSettings(Object& screen, menuController& menu) {
    constexpr int kRows = 2;
    Object& panel = menu::ColumnPanel(screen, "Settings", menu::Text("settings"), kRows, true, Space::kTouchTarget);
    menu::BackButtonOf(panel).onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Menu); });
    SettingsData& saved = GameContext::Instance->PlayerProgress().SettingsData;
    engine::Dropdown& quality =
        Dropdown(panel, menu::Text("quality"),
                 {menu::Text("quality_low"), menu::Text("quality_medium"), menu::Text("quality_high")});
    quality.Owner().name = "Quality";
    quality.SetValueWithoutNotify(SettingsManager::GraphicPreset(saved));
    quality.onValueChanged.Add(&menu, [&saved](int preset) { SettingsManager::SetGraphicPreset(saved, preset); });
    engine::Slider& volume = Slider(panel, menu::Text("volume"), SettingsManager::Volume(saved));
    volume.Owner().name = "Volume";
    volume.onValueChanged.Add(&menu, [&saved](float value) { SettingsManager::SetVolume(saved, value); });
    return panel;
}

Object& BuildStartPanel(Object& screen, menuController& menu, bool haveMaps, bool haveSettings) {
    int rows = (haveMaps ? 2 : 1) + (haveSettings ? 1 : 0);
    Object& panel = menu::ColumnPanel(screen, "Menu", menu::Text("menu_play"), rows, false, Space::kTouchTarget);
    if (haveMaps) {
        engine::Button& drive = menu::MenuButton(panel, "Freeroam", menu::Text("freeroam"), "directions_car", true);
        drive.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Freeroam); });
    }
    if (haveSettings) {
        engine::Button& settings = menu::MenuButton(panel, "Settings", menu::Text("settings"), "settings");
        settings.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::GraphicsSettings); });
    }
    engine::Button& quit = menu::MenuButton(panel, "Quit", menu::Text("quit"), "logout");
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

void BuildMainMenu(Scene&) {
    Object& screen = Screen("Main Menu");
    BuildShade(screen);
    BuildBrand(screen);
    menuController& menu = screen.Add<menuController>([](menuController& made) { made.ingameMenu = true; });
    std::vector<menu::FreeroamMap> maps = menu::FreeroamMaps();
    // The settings are the save game's: without the game's context (a test scene) there is no panel for them.
    bool haveSettings = GameContext::Instance && GameContext::Instance->PlayerProgressService;
    menu._menuPanelsContainers.push_back(
        {BuildStartPanel(screen, menu, !maps.empty(), haveSettings), MenuPanelType::Menu});
    if (haveSettings)
        menu._menuPanelsContainers.push_back({BuildSettings(screen, menu), MenuPanelType::GraphicsSettings});
    if (!maps.empty())
        menu._menuPanelsContainers.push_back({BuildMapPicker(screen, menu, maps), MenuPanelType::Freeroam});
    for (const menu::FreeroamMap& map : maps)
        menu._menuPanelsContainers.push_back({BuildSpawnPicker(screen, menu, map), map.panelType});
    menu.loadingUI = BuildStartingCover(screen);
    // The showroom's lit car stands behind the menu, turned so that it stands clear of the menu's column.
    Scenes::Load("render showcase", LoadMode::Additive);
    for (Object* root : Scenes::Find("render showcase")->Roots())
        if (root->name == "main camera") {
            root->SetPosition(kCameraAt);
            root->LookAt(kCameraLooksAt);
        }
}

}  // namespace

void RegisterMainMenu() { Scenes::Register("MainMenu", BuildMainMenu); }

}  // namespace content
