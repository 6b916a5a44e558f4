#include "content/screens/menu/settings_panels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "engine/scene/object.h"
#include "framework/ui/quality/quality_settings_menu.h"
#include "game/level/config.h"
#include "game/level/modes/level_modes.h"
#include "game/services/first_session/send_first_session_event_on_dropdown.h"
#include "game/services/first_session/send_first_session_event_on_slider.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/localisation/dropdown_localization.h"
#include "game/shell/localisation/localization_change_dropdown.h"
#include "game/shell/menu/custom_graphics_panel.h"
#include "game/shell/menu/menu_controller.h"
#include "game/shell/menu/setting_value_text.h"
#include "game/shell/menu/settings_manager.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "packages/drive/follow_camera_rig.h"

namespace content::menu {

using namespace engine;
using namespace kit;

namespace {

constexpr int kOfferedSteering = 3;  ///< arrows, wheel, slider

/// A dropdown whose options are text keys and follow the language, keeping the choice.
engine::Dropdown& KeyedDropdown(Object& panel, const std::string& control, const std::string& labelKey,
                                const std::vector<std::string>& optionKeys, int chosen) {
    std::vector<std::string> names;
    for (const std::string& key : optionKeys) names.push_back(Text(key));
    engine::Dropdown& dropdown = Dropdown(panel, Text(labelKey), names);
    dropdown.Owner().name = control;
    Localise(*dropdown.Owner().Parent(), labelKey);
    dropdown.SetValueWithoutNotify(chosen);
    dropdown.Owner().Add<DropdownLocalization>([&](DropdownLocalization& made) {
        made.dropdown = dropdown;
        made.optionsKey = optionKeys;
    });
    // In the first session each tap on it and each option chosen count as actions, named by the option's text key.
    dropdown.Owner().Add<SendFirstSessionEventOnDropdown>([&](SendFirstSessionEventOnDropdown& made) {
        made._dropdown = dropdown;
        made._dropdownClickActionName = control;
        for (size_t i = 0; i < optionKeys.size(); ++i)
            made._dropdownOptions.push_back({static_cast<int>(i), optionKeys[i]});
    });
    return dropdown;
}

/// A slider with its name; `localise` off leaves the label to a component that shows the value too.
engine::Slider& NamedSlider(Object& panel, const std::string& control, const std::string& labelKey, float value,
                            bool localise = true) {
    engine::Slider& slider = Slider(panel, Text(labelKey), value);
    slider.Owner().name = control;
    if (localise) Localise(*slider.Owner().Parent(), labelKey);
    slider.Owner().Add<SendFirstSessionEventOnSlider>([&](SendFirstSessionEventOnSlider& made) {
        made._slider = slider;
        made._actionName = control;
    });
    return slider;
}

/// Where `value` stands in `range`, 0..1, for a slider; and back.
float SliderOf(float value, SettingsManager::Range range) { return (value - range.low) / (range.high - range.low); }
float ValueOf(float slider, SettingsManager::Range range) { return range.low + slider * (range.high - range.low); }

/// A settings page of `rows` rows whose back arrow goes to the panel `back`.
Object& Page(Object& screen, menuController& menu, SettingsPanelsPlace place, const std::string& name,
             const std::string& titleKey, int rows, MenuPanelType back, int columns = 1) {
    Object& panel = ColumnPanel(screen, name, Text(titleKey), rows, true, Space::kTouchTarget, columns);
    if (place.centred) {
        RectTransform& box = *panel.Get<RectTransform>();
        box.Pin({0.5f, 0.5f}, box.sizeDelta);
    }
    Localise(panel, titleKey);
    BackButtonOf(panel).onClick.Add(&menu, [&menu, back] { menu.MenuPanelsBase_OnClick(back); });
    return panel;
}

/// The quality level's arrows, name and bar: the framework's widget, which applies a stepped level on closing.
void QualityStepper(Object& panel) {
    kit::StepperParts parts = kit::Stepper(panel, "Quality", Text("quality"));
    Localise(parts.row, "quality");
    panel.Add<framework::QualitySettingsMenu>([&](framework::QualitySettingsMenu& made) {
        made.levelName = parts.value;
        made.fillProgress = parts.fill;
        made.increaseLevel = parts.increase;
        made.decreaseLevel = parts.decrease;
    });
}

Object& BuildSettings(Object& screen, menuController& menu, SettingsPanelsPlace place) {
    constexpr int kRows = 5;
    Object& panel = Page(screen, menu, place, "Settings", "settings", kRows, MenuPanelType::Menu);
    SettingsData& saved = GameContext::Instance->PlayerProgress().SettingsData;

    QualityStepper(panel);
    engine::Button& details = MenuButton(panel, "GraphicsDetails", Text("graphics_details"), "tune");
    Localise(details.Owner(), "graphics_details");
    details.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::GraphicsDetails); });
    engine::Slider& volume = NamedSlider(panel, "Volume", "volume", SettingsManager::Volume(saved));
    volume.onValueChanged.Add(&menu, [&saved](float value) { SettingsManager::SetVolume(saved, value); });

    engine::Dropdown& language = Dropdown(panel, Text("language"), {});
    language.Owner().name = "Language";
    Localise(*language.Owner().Parent(), "language");
    language.Owner().Add<LocalizationChangeDropdown>(
        [&](LocalizationChangeDropdown& made) { made._dropdown = language; });

    Object& more = Row(panel, "More");
    engine::Button& controls = MenuButton(more, "Controls", Text("settings_controls"), "");
    Localise(controls.Owner(), "settings_controls");
    controls.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::InterfaceSettings); });
    if (place.camera) {
        engine::Button& camera = MenuButton(more, "Camera", Text("settings_camera"), "");
        Localise(camera.Owner(), "settings_camera");
        camera.onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::CameraSettings); });
    }
    return panel;
}

/// The custom graphics preset: how far the world is drawn, the sun's shadows, texture filtering, smooth edges and the
/// 3D resolution. Two columns, so that the page fits below the main menu's title.
Object& BuildGraphicsDetails(Object& screen, menuController& menu, SettingsPanelsPlace place) {
    constexpr int kRows = 3, kColumns = 2;
    Object& panel = Page(screen, menu, place, "Graphics Details", "graphics_details", kRows,
                         MenuPanelType::GraphicsSettings, kColumns);
    SettingsData& saved = GameContext::Instance->PlayerProgress().SettingsData;
    SettingsManager::CustomGraphics now = SettingsManager::CustomOf(SettingsManager::QualityOf(saved));
    Object& distances = Row(panel, "Distances");
    engine::Slider& renderDistance = NamedSlider(distances, "RenderDistance", "render_distance", now.renderDistance);
    engine::Slider& shadowDistance = NamedSlider(distances, "ShadowDistance", "shadow_distance", now.shadowDistance);
    Object& looks = Row(panel, "Shadows and filtering");
    engine::Dropdown& shadows = KeyedDropdown(
        looks, "Shadows", "shadows", {"shadows_off", "shadows_low", "shadows_medium", "shadows_high"}, now.shadows);
    engine::Dropdown& anisotropic = KeyedDropdown(looks, "Anisotropic", "anisotropic",
                                                  {"aniso_off", "aniso_per_texture", "aniso_forced"}, now.anisotropic);
    Object& edges = Row(panel, "Edges and resolution");
    engine::Dropdown& antiAliasing =
        KeyedDropdown(edges, "AntiAliasing", "anti_aliasing", {"aa_off", "aa_2x", "aa_4x", "aa_8x"}, now.antiAliasing);
    engine::Dropdown& resolution =
        KeyedDropdown(edges, "Resolution", "resolution",
                      {"resolution_half", "resolution_three_quarters", "resolution_full"}, now.resolution);
    panel.Add<CustomGraphicsPanel>([&](CustomGraphicsPanel& made) {
        made.renderDistance = renderDistance;
        made.shadows = shadows;
        made.shadowDistance = shadowDistance;
        made.antiAliasing = antiAliasing;
        made.resolution = resolution;
        made.anisotropic = anisotropic;
        made.settings = &saved;
    });
    return panel;
}

/// The HUD's size, the touch steering, the performance mode and, in a driving scene, the manual gears.
Object& BuildControlsSettings(Object& screen, menuController& menu, SettingsPanelsPlace place) {
    const int rows = place.camera ? 4 : 3;
    Object& panel =
        Page(screen, menu, place, "Controls Settings", "settings_controls", rows, MenuPanelType::GraphicsSettings);
    SettingsData& saved = GameContext::Instance->PlayerProgress().SettingsData;

    engine::Slider& hud = NamedSlider(panel, "HudSize", "hud_size", SettingsManager::InterfaceScale(saved));
    hud.onValueChanged.Add(&menu, [&saved](float value) { SettingsManager::SetInterfaceScale(saved, value); });
    // Tilt steering needs a tilt sensor, which this build does not read: it is not offered.
    engine::Dropdown& steering =
        KeyedDropdown(panel, "Steering", "steering", {"steering_arrows", "steering_wheel", "steering_slider"},
                      std::min(SettingsManager::ControlsType(saved), kOfferedSteering - 1));
    steering.onValueChanged.Add(&menu, [&saved](int type) { SettingsManager::SetControlsType(saved, type); });
    engine::Toggle& performance =
        Toggle(panel, Text("performance_mode"), SettingsManager::PerformanceMode(saved, config::EPM));
    performance.Owner().name = "PerformanceMode";
    Localise(*performance.Owner().Parent(), "performance_mode");
    performance.onValueChanged.Add(&menu, [&saved](bool on) { SettingsManager::SetPerformanceMode(saved, on); });
    if (place.camera) {
        // The car of the scene changes gear by hand (E and Q, the shoulders) while on; each map starts automatic.
        engine::Toggle& gears = Toggle(panel, Text("manual_gears"), false);
        gears.Owner().name = "ManualGears";
        Localise(*gears.Owner().Parent(), "manual_gears");
        panel.Add<GearboxToggle>([&](GearboxToggle& made) { made.toggle = gears; });
    }
    return panel;
}

/// A choice button in the accent with dark ink while chosen, raised with light ink while not.
void ShowChosen(engine::Button* button, bool chosen) {
    if (!button) return;
    if (Graphic* face = button->targetGraphic.Get()) face->color = chosen ? Palette::kAccent : Palette::kSurfaceRaised;
    for (engine::Text* ink : button->Owner().GetAllInChildren<engine::Text>())
        ink->color = chosen ? Palette::kOnAccent : Palette::kText;
}

/// The name and value of a camera slider over its row's label, in the player's language. The name with its value
/// is longer than a plain label ("Влияние перегрузок: 0.0"), so the row gives it more of its width and keeps a gap
/// before the slider, whose knob at 0 would otherwise sit on the value.
SettingValueText& ValueLabel(engine::Slider& slider, const std::string& key, int decimals, float shown) {
    constexpr float kValueLabelShare = 0.56f;  ///< of the row's width
    constexpr float kGap = Space::kSmall;      ///< canvas units between the value and the slider
    Object& row = *slider.Owner().Parent();
    engine::Text* label = nullptr;
    for (Object* child : row.Children())
        if (engine::Text* text = child->Get<engine::Text>()) label = text;
    RectTransform& name = label->Box();
    name.anchorMax.x = kValueLabelShare;
    name.sizeDelta.x = -kGap;
    name.anchoredPosition.x = -kGap * 0.5f;
    slider.Owner().Get<RectTransform>()->anchorMin.x = kValueLabelShare;
    // The value follows the name on one line, a little smaller where the name is long.
    label->wrap = false;
    label->bestFit = true;
    label->minSize = Type::kCaption;
    label->maxSize = Type::kBody;
    SettingValueText& value = row.Add<SettingValueText>([&](SettingValueText& made) {
        made.text = *label;
        made.textKey = key;
        made.decimals = decimals;
    });
    value.Show(shown);
    return value;
}

/// The chase camera: the default camera as made, or the modified one with the player's field of view, distance,
/// height, shake and g-force swing. The page keeps to the left, from near the top, wherever the other pages stand, so
/// that the car in the screen's middle shows what the sliders do.
Object& BuildCameraSettings(Object& screen, menuController& menu, SettingsPanelsPlace place) {
    constexpr int kRows = 7;
    constexpr float kTop = Space::kLarge;  ///< canvas units from the screen's top
    place.centred = false;
    Object& panel =
        Page(screen, menu, place, "Camera Settings", "settings_camera", kRows, MenuPanelType::GraphicsSettings);
    RectTransform& box = *panel.Get<RectTransform>();
    box.anchoredPosition.y = -kTop;
    SettingsData& saved = GameContext::Instance->PlayerProgress().SettingsData;
    CameraSettingsData now = SettingsManager::Camera(saved);

    Object& choice = Row(panel, "Camera preset");
    engine::Button& standard = MenuButton(choice, "DefaultCamera", Text("camera_default"), "");
    Localise(standard.Owner(), "camera_default");
    engine::Button& modified = MenuButton(choice, "ModifiedCamera", Text("camera_modified"), "");
    Localise(modified.Owner(), "camera_modified");
    // The chosen camera's button looks like a primary one.
    auto tint = [&saved, standardButton = engine::Ref<engine::Button>(standard),
                 modifiedButton = engine::Ref<engine::Button>(modified)] {
        bool custom = SettingsManager::ModifiedCamera(saved);
        ShowChosen(standardButton.Get(), !custom);
        ShowChosen(modifiedButton.Get(), custom);
    };
    tint();
    standard.onClick.Add(&menu, [&saved, tint] {
        SettingsManager::SetModifiedCamera(saved, false);
        tint();
    });
    modified.onClick.Add(&menu, [&saved, tint] {
        SettingsManager::SetModifiedCamera(saved, true);
        tint();
    });

    // The chase camera of the driving scenes is the package's as made: its fields of view are these.
    const drive::FollowCameraSettings made;
    struct Entry {
        const char* control;
        const char* labelKey;
        float CameraSettingsData::*field;
        SettingsManager::Range range;
        int decimals;
        float shownBase;  ///< added to the value for its label: the fields of view show in degrees
    };
    const Entry entries[] = {
        {"MinFov", "camera_min_fov", &CameraSettingsData::fieldOfViewOffset, SettingsManager::kFieldOfViewOffset, 0,
         made.fieldOfView},
        {"MaxFov", "camera_max_fov", &CameraSettingsData::maxFieldOfViewOffset, SettingsManager::kMaxFieldOfViewOffset,
         0, made.fieldOfView + made.speedFieldOfView},
        {"Distance", "camera_distance", &CameraSettingsData::distanceScale, SettingsManager::kDistanceScale, 1, 0},
        {"Height", "camera_height", &CameraSettingsData::heightScale, SettingsManager::kHeightScale, 1, 0},
        {"Shake", "camera_shake", &CameraSettingsData::shakeScale, SettingsManager::kShakeScale, 1, 0},
        {"GForce", "camera_gforce", &CameraSettingsData::gForceAffect, SettingsManager::kGForceAffect, 1, 0},
    };
    for (const Entry& entry : entries) {
        engine::Slider& slider =
            NamedSlider(panel, entry.control, entry.labelKey, SliderOf(now.*entry.field, entry.range), false);
        SettingValueText& label =
            ValueLabel(slider, entry.labelKey, entry.decimals, entry.shownBase + now.*entry.field);
        slider.onValueChanged.Add(&menu, [&saved, &label, entry, tint](float value) {
            CameraSettingsData camera = SettingsManager::Camera(saved);
            camera.*entry.field = ValueOf(value, entry.range);
            SettingsManager::SetCamera(saved, camera);  // a tuning is the modified camera's
            label.Show(entry.shownBase + camera.*entry.field);
            tint();
        });
    }
    return panel;
}

}  // namespace

void AddSettingsPanels(Object& screen, menuController& menu, SettingsPanelsPlace place) {
    std::vector<MenuPanelsContainer>& panels = menu._menuPanelsContainers;
    panels.push_back({BuildSettings(screen, menu, place), MenuPanelType::GraphicsSettings});
    panels.push_back({BuildGraphicsDetails(screen, menu, place), MenuPanelType::GraphicsDetails});
    panels.push_back({BuildControlsSettings(screen, menu, place), MenuPanelType::InterfaceSettings});
    if (place.camera) panels.push_back({BuildCameraSettings(screen, menu, place), MenuPanelType::CameraSettings});
}

}  // namespace content::menu
