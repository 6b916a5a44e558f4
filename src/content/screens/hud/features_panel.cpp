/*
 * Builds the grid of extra features that opens over the HUD, along with the buttons that open and
 * close it. The funStaffManager owns the behaviour: it receives the canvas, the grid, and Tile as
 * its maker of buttons, and entries are then added through its AddButton. Handlers look up the
 * level, the car and the collision manager when they run, so the panel can be built before those
 * exist. The canvas is hidden at the end, while the manager lives on an object of its own.
 */
#include "content/screens/hud/features_panel.h"

#include "content/screens/hud/hud_buttons.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"
#include "game/hud/views/fun_staff_manager.h"
#include "game/level/gameplay_manager.h"
#include "game/services/game_analytics.h"
#include "game/services/tools/beams_shower.h"
#include "game/softbody/collision/collision_manager.h"
#include "packages/drive/car_controller.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

constexpr int kOverHud = 45;  ///< canvas sorting order: over the HUD and the camera overlays, under the pause
constexpr Vec2 kTile{220, 200};
constexpr int kColumns = 4;
constexpr float kTileIcon = 64;
// On a tile 200 high the icon's centre is at 136, and its box of 76.8 reaches down to about 98,
// which clears the label's top at 88.
constexpr float kIconHeightShare = 0.68f;  ///< of the tile, from its bottom, where the icon's centre sits
/// Of the tile, from its bottom, where the label's box ends: room for a name of two lines.
constexpr float kLabelTopShare = 0.44f;
const Vec4 kDim = Linear({0.02f, 0.02f, 0.03f, 0.6f});

/// An entry: a raised tile with a large icon over its name.
engine::Button& Tile(Object& entries, const FeatureButton& entry) {
    Object& tile = Panel(entries, entry.name, false);
    Image& face = *tile.Get<Image>();
    face.color = Palette::kSurfaceRaised;
    engine::Button& button = tile.Add<engine::Button>();
    button.targetGraphic = face;
    Icon(tile, entry.icon, kTileIcon).Box().Pin({0.5f, kIconHeightShare}, Vec2(kTileIcon * 1.2f));
    // An entry without a text key shows its plain label and isn't registered for localisation,
    // since there is no key to look up.
    Text& name = Label(tile, entry.textKey.empty() ? entry.label : menu::Text(entry.textKey), Type::kCaption);
    if (!entry.textKey.empty()) menu::Localise(tile, entry.textKey);
    name.horizontal = Text::Align::Center;
    // The insets run left, bottom, right, top. The last is 200 x (1 - 0.44) = 112, which leaves
    // the label the lower 88 units of the tile.
    name.Box().Stretch({Space::kSmall, Space::kSmall, Space::kSmall, kTile.y * (1 - kLabelTopShare)});
    return button;
}

// Returns null while there is no level or the level has no car, so callers must check. It is asked
// afresh each time rather than stored, which keeps the entries right when the car is replaced.
drive::CarController* PlayerCar() {
    gameplayManager* level = gameplayManager::instance.Get();
    return level ? level->car.Get() : nullptr;
}

// Adds the standard entries, and needs the panel's grid and button maker set beforehand.
// AddButton's result is tested before use, as it can be null. The designated initialisers must
// keep the order in which FeatureButton declares its members. Handlers that capture the panel hold
// a reference, so it has to outlive its buttons.
void BuiltInEntries(funStaffManager& panel) {
    engine::Button* survival = panel.AddButton({.name = "SurvivalChance",
                                                .icon = "favorite",
                                                .textKey = "feature_survival",
                                                .onClick = [&panel] { panel.clickSurvivalChance(); },
                                                .keepOpen = true});
    // The manager gets the tile's face, the same image that the on and off colours passed at its
    // creation are meant for.
    if (survival) panel.survivalChanceImg = survival->Owner().Get<Image>();
    panel.AddButton({.name = "NodeView",
                     .icon = "hub",
                     .textKey = "feature_nodes",
                     .onClick = [] { beamsShowerBtn::Click(); },
                     .isOn =
                         [] {
                             // The state is read from the collision manager instead of being
                             // remembered here, so the tile can't drift from it; with no manager
                             // it counts as off.
                             CollisionManager* manager = CollisionManager::instance.Get();
                             return manager && manager->NodeViewShown();
                         }});
    panel.AddButton({.name = "EngineSwitch",
                     .icon = "power_settings_new",
                     .textKey = "feature_engine",
                     .onClick =
                         [] {
                             drive::CarController* car = PlayerCar();
                             if (!car) return;
                             // Read before the toggle, since afterwards the car would report the
                             // new state. A running engine is therefore logged as "off", a stopped
                             // one as "on".
                             bool wasRunning = car->EngineRunning();
                             car->ToggleEngine();
                             GameAnalytics::SendFunctionEvent("engine", wasRunning ? "off" : "on");
                         },
                     .isOn =
                         [] {
                             drive::CarController* car = PlayerCar();
                             // Without a car the engine counts as off.
                             return car && car->EngineRunning();
                         }});
    // Dots on the doors and the hood that open and shut them when tapped.
    engine::Button* doors = panel.AddButton({.name = "OpenableParts",
                                             .icon = "meeting_room",
                                             .textKey = "feature_doors",
                                             .onClick = [&panel] { panel.openOpenables(); },
                                             .keepOpen = true});
    if (doors) panel.openablePartsImg = doors->Owner().Get<Image>();
    // A tank's turret follows the view; this holds it where it points. Shown only while the car is a tank.
    engine::Button* turret = panel.AddButton({.name = "TurretHold",
                                              .icon = "lock",
                                              .textKey = "feature_turret",
                                              .onClick = [&panel] { panel.ClickToggleTurretRotation(); },
                                              .keepOpen = true});
    if (turret) {
        panel._tankTurretRotationImage = turret->Owner().Get<Image>();
        // The group sits on the tile's own object, so it covers the face, the icon and the name
        // together.
        panel._tankTurretButtonGroup = turret->Owner().Add<CanvasGroup>();
    }
}

}  // namespace

// Creates the canvas and the grid first, then the manager that refers to them, then the entries.
// `survival` is the view in the HUD's corner; the manager keeps a handle to it, and its width
// places the opening button.
funStaffManager& BuildFeaturesPanel(Object& hud, Object& survival) {
    Object& screen = Screen("Features", kOverHud);
    Object& dim = NewObject("Dim", &screen);
    dim.Add<RectTransform>().Stretch();
    dim.Add<Image>().color = kDim;

    Object& box = Panel(screen, "Panel");
    // Four tiles, the three gaps between them and a large margin at each side: 880 + 72 = 952
    // units plus the margins. A change of the column count or the tile size carries through here
    // and to the grid below.
    float width = kColumns * kTile.x + (kColumns - 1) * Space::kMedium + 2 * Space::kLarge;
    box.Get<RectTransform>()->Pin({0.5f, 0.5f}, {width, 0});
    box.Add<ContentSizeFitter>();  // as tall as its rows of entries
    Text& title = Label(box, menu::Text("features"), Type::kHeading);
    title.style = FontStyle::Bold;
    menu::Localise(box, "features");
    title.Owner().Add<LayoutElement>().preferredSize = Vec2(-1, Space::kTouchTarget * 0.6f);
    Object& entries = NewObject("Entries", &box);
    entries.Add<RectTransform>();
    LayoutGroup& grid = entries.Add<LayoutGroup>();
    grid.axis = LayoutGroup::Axis::Grid;
    grid.cellSize = kTile;
    grid.gridSpacing = Vec2(Space::kMedium);
    grid.columns = kColumns;

    // A child of the canvas rather than of the box, so it stays in the screen's corner however
    // tall the box grows.
    engine::Button& close = IconButton(screen, "CloseButton", "close");
    RectTransform& closeBox = *close.Owner().Get<RectTransform>();
    closeBox.Pin({1, 1}, Vec2(Space::kTouchTarget), {-hud::kEdge, -hud::kEdge});
    closeBox.pivot = Vec2(1, 1);

    // Stands outside the canvas it controls, so hiding the canvas doesn't deactivate the manager.
    // The fields are set during Add, before AddButton is first called.
    funStaffManager& panel = NewObject("features").Add<funStaffManager>([&](funStaffManager& made) {
        made.funStaffCanvas = screen;
        made.entries = entries;
        made.hud = hud;
        made.survivalView = survival;
        made.onSurvivalColor = Palette::kAccentSoft;
        made.offSurvivalColor = Palette::kSurfaceRaised;
        made.buttonMaker = Tile;
    });
    close.onClick.Add(&panel, [&panel] { panel.closeFunStaff(); });
    BuiltInEntries(panel);
    // Beside the survival chance in the top left corner, which the panel shows and hides.
    engine::Button& open = IconButton(hud, "Features", "apps");
    RectTransform& openBox = *open.Owner().Get<RectTransform>();
    // Uses sizeDelta as a width, which holds only while the survival view's anchors coincide
    // horizontally. For a view 236 wide the button starts 260 units past the edge margin.
    float beside = hud::kEdge + survival.Get<RectTransform>()->sizeDelta.x + Space::kMedium;
    openBox.Pin({0, 1}, Vec2(Space::kTouchTarget), {beside, -hud::kEdge});
    // Puts the button's own top left corner at the offset, so `beside` is where its left edge
    // begins.
    openBox.pivot = Vec2(0, 1);
    open.Owner().Get<Image>()->color = Palette::kPanel;  // the HUD's root wires it to the panel
    // Done last, once the entries are in place; the opening button belongs to the HUD and stays
    // visible.
    screen.SetActive(false);
    return panel;
}

}  // namespace content
