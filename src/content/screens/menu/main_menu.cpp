#include "content/screens/menu/main_menu.h"

#include <algorithm>
#include <string>

#include "content/maps/map_pictures.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/freeroam_maps.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "content/screens/menu/rate_us_window.h"
#include "content/screens/menu/seven_day_reward_view.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/level/config.h"
#include "game/services/hidden_information.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/localisation/dropdown_localization.h"
#include "game/shell/localisation/localization_change_dropdown.h"
#include "game/shell/menu/back_button_service.h"
#include "game/shell/menu/custom_graphics_panel.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/menu/settings_manager.h"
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
constexpr int kOfferedSteering = 3;             ///< arrows, wheel, slider
const Vec3 kCameraAt{7.6f, 1.7f, 7.2f};         ///< metres, in the showroom
const Vec3 kCameraLooksAt{1.4f, 0.75f, -2.2f};  ///< left of the car, which so stands right of centre
const Vec4 kShade = Linear({0.03f, 0.035f, 0.05f, 0.55f});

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
        MenuPanelType type = map.panelType;
        card.onClick.Add(&menu, [&menu, type] { menu.MenuPanelsBase_OnClick(type); });
    }
    return panel;
}

Object& BuildSpawnPicker(Object& screen, menuController& menu, const menu::FreeroamMap& map) {
    Object& panel = menu::ColumnPanel(screen, map.control + " Starts", menu::Text(map.titleKey), map.slots, true,
                                      Space::kTouchTarget);
    menu::Localise(panel, map.titleKey);
    menu::BackButtonOf(panel).onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Freeroam); });
    for (int slot = 0; slot < map.slots; ++slot) {
        std::string label = menu::Text("spawn_" + std::to_string(slot));
        engine::Button& start =
            menu::MenuButton(panel, "Spawn" + std::to_string(slot), label, slot == 0 ? "flag" : "place", slot == 0);
        menu::Localise(start.Owner(), "spawn_" + std::to_string(slot));
        FreeroamData data{.SceneName = map.scene, .DefaultCarFromMenu = kDefaultCar};
        start.onClick.Add(&menu, [&menu, data, slot] {
            config::spawnPoint = slot;
            menu.clickLoadSlot(data);
        });
    }
    return panel;
}

/// A dropdown whose options are text keys and follow the language, keeping the choice.
engine::Dropdown& KeyedDropdown(Object& panel, const std::string& control, const std::string& labelKey,
                                const std::vector<std::string>& optionKeys, int chosen) {
    std::vector<std::string> names;
    for (const std::string& key : optionKeys) names.push_back(menu::Text(key));
    engine::Dropdown& dropdown = Dropdown(panel, menu::Text(labelKey), names);
    dropdown.Owner().name = control;
    menu::Localise(*dropdown.Owner().Parent(), labelKey);
    dropdown.SetValueWithoutNotify(chosen);
    dropdown.Owner().Add<DropdownLocalization>([&](DropdownLocalization& made) {
        made.dropdown = dropdown;
        made.optionsKey = optionKeys;
    });
    return dropdown;
}

engine::Slider& NamedSlider(Object& panel, const std::string& control, const std::string& labelKey, float value) {
    engine::Slider& slider = Slider(panel, menu::Text(labelKey), value);
    slider.Owner().name = control;
    menu::Localise(*slider.Owner().Parent(), labelKey);
    return slider;
}

/// Where `value` stands in `range`, 0..1, for a slider; and back.
float SliderOf(float value, SettingsManager::Range range) { return (value - range.low) / (range.high - range.low); }
float ValueOf(float slider, SettingsManager::Range range) { return range.low + slider * (range.high - range.low); }

Object& BuildSettings(Object& screen, menuController& menu, engine::Ref<engine::Dropdown>& qualityChoice) {
    constexpr int kRows = 5;
    Object& panel = menu::ColumnPanel(screen, "Settings", menu::Text("settings"), kRows, true, Space::kTouchTarget);
    menu::Localise(panel, "settings");
    menu::BackButtonOf(panel).onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Menu); });
    SettingsData& saved = GameContext::Instance->PlayerProgress().SettingsData;

    engine::Dropdown& quality =
        KeyedDropdown(panel, "Quality", "quality", {"quality_low", "quality_medium", "quality_high", "quality_custom"},
                      SettingsManager::QualityChoice(saved));
    quality.onValueChanged.Add(&menu, [&saved](int preset) { SettingsManager::SetGraphicPreset(saved, preset); });
    qualityChoice = quality;
    engine::Button& details = menu::MenuButton(panel, "GraphicsDetails", menu::Text("graphics_details"), "tune");
    menu::Localise(details.Owner(), "graphics_details");
    details.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::GraphicsDetails); });
    engine::Slider& volume = NamedSlider(panel, "Volume", "volume", SettingsManager::Volume(saved));
    volume.onValueChanged.Add(&menu, [&saved](float value) { SettingsManager::SetVolume(saved, value); });

    engine::Dropdown& language = Dropdown(panel, menu::Text("language"), {});
    language.Owner().name = "Language";
    menu::Localise(*language.Owner().Parent(), "language");
    language.Owner().Add<LocalizationChangeDropdown>(
        [&](LocalizationChangeDropdown& made) { made._dropdown = language; });

    Object& more = Row(panel, "More");
    engine::Button& controls = menu::MenuButton(more, "Controls", menu::Text("settings_controls"), "");
    menu::Localise(controls.Owner(), "settings_controls");
    controls.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::InterfaceSettings); });
    engine::Button& camera = menu::MenuButton(more, "Camera", menu::Text("settings_camera"), "");
    menu::Localise(camera.Owner(), "settings_camera");
    camera.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::CameraSettings); });
    return panel;
}

/// A page under the settings panel, whose back arrow returns there.
Object& SettingsPage(Object& screen, menuController& menu, const std::string& name, const std::string& titleKey,
                     int rows) {
    Object& panel = menu::ColumnPanel(screen, name, menu::Text(titleKey), rows, true, Space::kTouchTarget);
    menu::Localise(panel, titleKey);
    menu::BackButtonOf(panel).onClick.Add(&menu,
                                          [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::GraphicsSettings); });
    return panel;
}

/// The custom graphics preset: how far the world is drawn, the sun's shadows, smooth edges and the 3D resolution.
Object& BuildGraphicsDetails(Object& screen, menuController& menu, engine::Ref<engine::Dropdown> qualityChoice) {
    constexpr int kRows = 5;
    Object& panel = SettingsPage(screen, menu, "Graphics Details", "graphics_details", kRows);
    SettingsData& saved = GameContext::Instance->PlayerProgress().SettingsData;
    SettingsManager::CustomGraphics now = SettingsManager::CustomOf(SettingsManager::QualityOf(saved));
    engine::Slider& renderDistance = NamedSlider(panel, "RenderDistance", "render_distance", now.renderDistance);
    engine::Dropdown& shadows = KeyedDropdown(
        panel, "Shadows", "shadows", {"shadows_off", "shadows_low", "shadows_medium", "shadows_high"}, now.shadows);
    engine::Slider& shadowDistance = NamedSlider(panel, "ShadowDistance", "shadow_distance", now.shadowDistance);
    engine::Dropdown& antiAliasing =
        KeyedDropdown(panel, "AntiAliasing", "anti_aliasing", {"aa_off", "aa_2x", "aa_4x", "aa_8x"}, now.antiAliasing);
    engine::Dropdown& resolution =
        KeyedDropdown(panel, "Resolution", "resolution",
                      {"resolution_half", "resolution_three_quarters", "resolution_full"}, now.resolution);
    panel.Add<CustomGraphicsPanel>([&](CustomGraphicsPanel& made) {
        made.renderDistance = renderDistance;
        made.shadows = shadows;
        made.shadowDistance = shadowDistance;
        made.antiAliasing = antiAliasing;
        made.resolution = resolution;
        made.quality = qualityChoice;
        made.settings = &saved;
    });
    return panel;
}

/// The HUD's size, the touch steering and the performance mode.
Object& BuildControlsSettings(Object& screen, menuController& menu) {
    constexpr int kRows = 3;
    Object& panel = SettingsPage(screen, menu, "Controls Settings", "settings_controls", kRows);
    SettingsData& saved = GameContext::Instance->PlayerProgress().SettingsData;

    engine::Slider& hud = NamedSlider(panel, "HudSize", "hud_size", SettingsManager::InterfaceScale(saved));
    hud.onValueChanged.Add(&menu, [&saved](float value) { SettingsManager::SetInterfaceScale(saved, value); });
    // Tilt steering needs a tilt sensor, which this build does not read: it is not offered.
    engine::Dropdown& steering =
        KeyedDropdown(panel, "Steering", "steering", {"steering_arrows", "steering_wheel", "steering_slider"},
                      std::min(SettingsManager::ControlsType(saved), kOfferedSteering - 1));
    steering.onValueChanged.Add(&menu, [&saved](int type) { SettingsManager::SetControlsType(saved, type); });
    engine::Toggle& performance =
        Toggle(panel, menu::Text("performance_mode"), SettingsManager::PerformanceMode(saved, config::EPM));
    performance.Owner().name = "PerformanceMode";
    menu::Localise(*performance.Owner().Parent(), "performance_mode");
    performance.onValueChanged.Add(&menu, [&saved](bool on) { SettingsManager::SetPerformanceMode(saved, on); });
    return panel;
}

/// The chase camera: field of view, distance, height and shake.
Object& BuildCameraSettings(Object& screen, menuController& menu) {
    constexpr int kRows = 4;
    Object& panel = SettingsPage(screen, menu, "Camera Settings", "settings_camera", kRows);
    SettingsData& saved = GameContext::Instance->PlayerProgress().SettingsData;
    CameraSettingsData now = SettingsManager::Camera(saved);
    struct Entry {
        const char* control;
        const char* labelKey;
        float CameraSettingsData::*field;
        SettingsManager::Range range;
    };
    const Entry entries[] = {
        {"FieldOfView", "camera_fov", &CameraSettingsData::fieldOfViewOffset, SettingsManager::kFieldOfViewOffset},
        {"Distance", "camera_distance", &CameraSettingsData::distanceScale, SettingsManager::kDistanceScale},
        {"Height", "camera_height", &CameraSettingsData::heightScale, SettingsManager::kHeightScale},
        {"Shake", "camera_shake", &CameraSettingsData::shakeScale, SettingsManager::kShakeScale},
    };
    for (const Entry& entry : entries) {
        engine::Slider& slider =
            NamedSlider(panel, entry.control, entry.labelKey, SliderOf(now.*entry.field, entry.range));
        slider.onValueChanged.Add(&menu, [&saved, entry](float value) {
            CameraSettingsData camera = SettingsManager::Camera(saved);
            camera.*entry.field = ValueOf(value, entry.range);
            SettingsManager::SetCamera(saved, camera);
        });
    }
    return panel;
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
    bool settings = false;
    bool rewards = false;
    RateUsService* rateUs = nullptr;  ///< set while the rating prompt would show
};

Object& BuildStartPanel(Object& screen, menuController& menu, const StartEntries& entries) {
    bool haveMaps = entries.maps, haveSettings = entries.settings, haveRewards = entries.rewards;
    int rows = (haveMaps ? 2 : 1) + (haveSettings ? 1 : 0) + (haveRewards ? 1 : 0) + (entries.rateUs ? 1 : 0);
    Object& panel = menu::ColumnPanel(screen, "Menu", menu::Text("menu_play"), rows, false, Space::kTouchTarget);
    if (haveMaps) {
        engine::Button& drive = menu::MenuButton(panel, "Freeroam", menu::Text("freeroam"), "directions_car", true);
        menu::Localise(drive.Owner(), "freeroam");
        drive.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Freeroam); });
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

void BuildMainMenu(Scene&) {
    Object& screen = Screen("Main Menu");
    BuildShade(screen);
    BuildBrand(screen);
    menuController& menu = screen.Add<menuController>([](menuController& made) { made.ingameMenu = true; });
    std::vector<menu::FreeroamMap> maps = menu::FreeroamMaps();
    // The settings are the save game's: without the game's context (a test scene) there is no panel for them.
    bool haveSettings = GameContext::Instance && GameContext::Instance->PlayerProgressService;
    SevenDayRewardService* rewards =
        GameContext::Instance ? GameContext::Instance->SevenDayRewardService.Get() : nullptr;
    RateUsService* rateUs = GameContext::Instance ? GameContext::Instance->RateUsService.Get() : nullptr;
    StartEntries entries{.maps = !maps.empty(),
                         .settings = haveSettings,
                         .rewards = rewards && rewards->IsButtonVisible(),
                         .rateUs = rateUs && rateUs->WouldShowInGame() ? rateUs : nullptr};
    menu._menuPanelsContainers.push_back({BuildStartPanel(screen, menu, entries), MenuPanelType::Menu});
    if (haveSettings) {
        engine::Ref<engine::Dropdown> qualityChoice;
        menu._menuPanelsContainers.push_back(
            {BuildSettings(screen, menu, qualityChoice), MenuPanelType::GraphicsSettings});
        menu._menuPanelsContainers.push_back(
            {BuildGraphicsDetails(screen, menu, qualityChoice), MenuPanelType::GraphicsDetails});
        menu._menuPanelsContainers.push_back({BuildControlsSettings(screen, menu), MenuPanelType::InterfaceSettings});
        menu._menuPanelsContainers.push_back({BuildCameraSettings(screen, menu), MenuPanelType::CameraSettings});
    }
    if (!maps.empty())
        menu._menuPanelsContainers.push_back({BuildMapPicker(screen, menu, maps), MenuPanelType::Freeroam});
    for (const menu::FreeroamMap& map : maps)
        menu._menuPanelsContainers.push_back({BuildSpawnPicker(screen, menu, map), map.panelType});
    menu.loadingUI = BuildStartingCover(screen);
    if (rewards) rewards->UseWindow(&menu::SevenDayRewardView(screen));
    if (rateUs) rateUs->UseView(&menu::RateUsWindow(screen));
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
