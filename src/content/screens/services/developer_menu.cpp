#include "content/screens/services/developer_menu.h"

#include <string>
#include <utility>

#include "content/screens/kit/kit.h"
#include "content/screens/services/test_helper_overlay.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "game/services/developer/developer_ads_page.h"
#include "game/services/developer/hidden_menu_extensions.h"
#include "game/services/developer/test_helper.h"
#include "game/services/developer_menu_view.h"
#include "game/services/tools/collision_path_buttons.h"
#include "game/shell/menu/bots_ai_settings_window.h"
#include "game/shell/menu/car_damage_settings_window.h"
#include "game/softbody/collision/collision_manager.h"

namespace content {

using namespace engine;

namespace {
constexpr int kCodeDigits = 4;
constexpr float kGateWidth = 760;  ///< canvas units
constexpr float kGateHeight = 410;
constexpr float kMenuWidth = 1640;
constexpr float kMenuHeight = 1040;
constexpr float kInfoHeight = 120;    ///< three lines of build information and the ads line
constexpr float kRowTextWidth = 300;  ///< the ready and status texts beside a format's control
constexpr float kNetworkWidth = 520;  ///< the last network that served the format

/// A canvas over the whole screen holding one centred panel.
Object& CentredPanel(Object& root, const char* name, Vec2 size) {
    root.Add<RectTransform>();
    Canvas& canvas = root.Add<Canvas>();
    canvas.referenceResolution = kit::Space::kReference;
    canvas.scaleMode = Canvas::ScaleMode::Expand;
    Object& panel = kit::Panel(root, name);
    panel.Get<RectTransform>()->sizeDelta = size;
    return panel;
}
Text& Sized(Text& text, Vec2 size) {
    LayoutElement& layout = text.Owner().Add<LayoutElement>();
    layout.preferredSize = size;
    layout.flexible = {size.x > 0 ? 0.0f : 1.0f, 0};
    return text;
}

/// One format's row: its control, then what the service says of it.
void FormatRow(Object& row, DeveloperAdsPage::Row& texts) {
    texts.ready = &Sized(kit::Label(row, "", kit::Type::kBody, kit::Palette::kTextMuted), {kRowTextWidth, 0});
    texts.status = &Sized(kit::Label(row, "", kit::Type::kBody), {kRowTextWidth, 0});
    texts.lastNetwork = &Sized(kit::Label(row, "", kit::Type::kCaption, kit::Palette::kTextMuted), {kNetworkWidth, 0});
}

/// The ads page under the menu's service row: test buttons and each format's state, then the banner's place and
/// the networks that served each format last. `column` is the menu's scrolling page, `panel` the menu's panel.
void AdsPage(Object& column, Object& panel, Object& menu, Toggle& debugAds) {
    DeveloperAdsPage& page = menu.Add<DeveloperAdsPage>();
    page.menu = &menu;
    page.area = panel.Get<RectTransform>();
    page.debugAds = &debugAds;
    Text& title = kit::Label(column, DeveloperAdsPage::kTitle, kit::Type::kBody, kit::Palette::kAccent);
    title.horizontal = Text::Align::Center;
    auto& rows = page.rows;
    Object& inter = kit::Row(column, "Interstitial Row");
    page.interstitial = &kit::Button(inter, "Interstitial");
    FormatRow(inter, rows[static_cast<size_t>(ads::AdType::Interstitial)]);
    Object& rewarded = kit::Row(column, "Rewarded Row");
    page.rewarded = &kit::Button(rewarded, "Rewarded");
    FormatRow(rewarded, rows[static_cast<size_t>(ads::AdType::Rewarded)]);
    Object& banner = kit::Row(column, "Banner Row");
    page.banner = &kit::Toggle(banner, "Banner", false);
    FormatRow(banner, rows[static_cast<size_t>(ads::AdType::Banner)]);
    Object& place = kit::Row(column, "Banner Place");
    page.bottom = &kit::Toggle(place, "Ad Bot|Top", true);
    page.left = &kit::Button(place, "Ad Left");
    page.center = &kit::Button(place, "Ad Center");
    page.right = &kit::Button(place, "Ad Right");
}
/// The run's crash settings as a line of the developer menu: how hard crashes dent the car, and whether wheels tear
/// off.
/// A slider named `control` whose label shows its value beside its name; returns the slider and the label.
std::pair<Slider*, Text*> ValueSlider(Object& row, const std::string& control, const std::string& label, float low,
                                      float high) {
    Slider& slider = kit::Slider(row, label, low);
    slider.Owner().name = control;
    slider.minValue = low;
    slider.maxValue = high;
    Text* text = nullptr;
    for (Object* child : slider.Owner().Parent()->Children())
        if (Text* found = child->Get<Text>()) text = found;
    text->wrap = false;  // the value stays beside its name, a little smaller where they are long
    text->bestFit = true;
    text->minSize = kit::Type::kCaption;
    text->maxSize = kit::Type::kBody;
    return {&slider, text};
}

/// A developer's switch of the soft body's collision path; it shows the switch as the flip left it (off, with no
/// collision manager in the scene).
void CollisionPathSwitch(Object& row, const std::string& label, bool gpu) {
    CollisionManager* manager = CollisionManager::instance.Get();
    bool on = manager && (gpu ? manager->useGPUComputing : manager->useLightoCollision);
    Toggle& toggle = kit::Toggle(row, label, on);
    Toggle* shown = &toggle;
    toggle.onValueChanged.Add(shown, [shown, gpu](bool) {
        shown->SetIsOnWithoutNotify(gpu ? fixedTickRateBtn::Click(true) : btnCollisionType::Click());
    });
}

void CrashSettingsLine(Object& column) {
    Object& row = kit::Row(column, "Crash settings");
    auto [damageSlider, label] = ValueSlider(row, "DamageMultiplier", CarDamageSettingsWindow::DamageText(1), 0, 1);
    Slider& damage = *damageSlider;
    damage.SetValueWithoutNotify(1);  // full damage until the window shows the run's
    Toggle& wheels = kit::Toggle(row, "Wheels come off", true);
    wheels.Owner().name = "WheelsComeOff";
    row.Add<CarDamageSettingsWindow>([&](CarDamageSettingsWindow& made) {
        made._carDamageSlider = damage;
        made._carDamageText = label;
        made._wheelsDamageToggle = wheels;
    });
}

/// The bots' retreat tuning of this run as a line of the developer menu.
void BotsSettingsLine(Object& column) {
    constexpr float kFarthestRetreat = 30;  ///< metres
    constexpr float kLongestCooldown = 10;  ///< seconds
    constexpr float kLongestRetreat = 20;   ///< seconds
    Object& row = kit::Row(column, "Bot settings");
    auto [distance, distanceText] =
        ValueSlider(row, "RetreatDistance", BotsAISettingsWindow::RetreatDistanceText(0), 0, kFarthestRetreat);
    auto [cooldown, cooldownText] =
        ValueSlider(row, "CooldownForRetreat", BotsAISettingsWindow::CooldownText(0), 0, kLongestCooldown);
    auto [duration, durationText] =
        ValueSlider(row, "RetreatDuration", BotsAISettingsWindow::DurationText(0), 0, kLongestRetreat);
    row.Add<BotsAISettingsWindow>([&](BotsAISettingsWindow& made) {
        made._retreadDistanceSlider = *distance;
        made._retreadDistanceText = distanceText;
        made._cooldownForRetreatSlider = *cooldown;
        made._cooldownForRetreatText = cooldownText;
        made._retreatDurationSlider = *duration;
        made._retreatDurationText = durationText;
    });
}
}  // namespace

void AddCrashSettingsToDeveloperMenu() {
    HiddenMenuExtensions::AddGUILine(0, CrashSettingsLine, "CarDamageSettingsWindow");
    // The soft body's other collision paths, for trying them on a car: off again in every new scene.
    HiddenMenuExtensions::AddUtility(
        0, [](Object& row) { CollisionPathSwitch(row, "Octree push", false); }, "btnCollisionType");
    HiddenMenuExtensions::AddUtility(
        0, [](Object& row) { CollisionPathSwitch(row, "Compute push", true); }, "fixedTickRateBtn");
    HiddenMenuExtensions::AddGUILine(0, BotsSettingsLine, "BotsAISettingsWindow");
}

void RegisterDeveloperMenu() {
    Resources::RegisterTemplate(AccessGateView::kTemplate, [](Object& root) {
        Object& panel = CentredPanel(root, "AccessGate", {kGateWidth, kGateHeight});
        kit::Label(panel, "Developer access", kit::Type::kTitle);
        InputField& code = kit::InputField(panel, "Code", "");
        code.characterLimit = kCodeDigits;
        code.contentType = InputField::ContentType::Password;
        Object& row = kit::Row(panel, "Buttons");
        Button& enter = kit::Button(row, "Enter", true);
        Button& cancel = kit::Button(row, "Cancel");
        AccessGateView& view = root.Add<AccessGateView>();
        view.code = &code;
        view.enter = &enter;
        view.cancel = &cancel;
    });
    Resources::RegisterTemplate(DeveloperMenuView::kTemplate, [](Object& root) {
        Object& panel = CentredPanel(root, "DeveloperMenu", {kMenuWidth, kMenuHeight});
        // Tighter than the game's panels: the lines that other parts of the game add must fit below the ads page.
        LayoutGroup& column = *panel.Get<LayoutGroup>();
        column.spacing = kit::Space::kSmall;
        column.padding = Vec4(kit::Space::kMedium);
        kit::Label(panel, "Developer menu", kit::Type::kHeading);
        // Everything below the heading scrolls: the panel leaves the banner's side of the screen free, and what
        // other parts of the game add grows the page.
        Object& page = kit::ScrollList(panel, "Page", 0);
        page.Parent()->Get<LayoutElement>()->flexible = {1, 1};
        Text& info = Sized(kit::Label(page, "", kit::Type::kCaption, kit::Palette::kTextMuted), {0, kInfoHeight});
        info.vertical = Text::Align::Start;
        Object& row = kit::Row(page, "Service");
        Button& rate = kit::Button(row, "Rate app");
        Toggle& helper = kit::Toggle(row, "Test Helper", false);
        Button& clear = kit::Button(row, "Clear data");
        Button& close = kit::Button(row, "Close", true);
        Object& switches = kit::Row(page, "Switches");
        Toggle& debugTarvo = kit::Toggle(switches, "Debug Tarvo", false);
        Toggle& debugAds = kit::Toggle(switches, "Debug Ads", false);
        DeveloperMenuView& view = root.Add<DeveloperMenuView>();
        view.buildInfo = &info;
        view.rateApp = &rate;
        view.clearData = &clear;
        view.close = &close;
        view.testHelper = &helper;
        view.debugTarvo = &debugTarvo;
        AdsPage(page, panel, root, debugAds);
        // What other parts of the game add: switches in rows (fewer a row on a tall screen), lines, then blocks.
        constexpr int kSwitchesARowWide = 7, kSwitchesARowTall = 4;
        int perRow = Screen::Height() < Screen::Width() ? kSwitchesARowWide : kSwitchesARowTall;
        HiddenMenuExtensions::AttachUtilities(
            page, [](Object& column) -> Object& { return kit::Row(column, "Extension switches"); }, perRow);
        HiddenMenuExtensions::AttachLines(page);
        HiddenMenuExtensions::AttachBlocks(page, 0);
    });
    RegisterTestHelperOverlay();
}

}  // namespace content
