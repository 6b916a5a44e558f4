/*
 * Builds the arena's mode selection panel and the start page button that opens it. ModeSelection
 * makes the arrows, labels, model buttons and play button first, then hands them to BotSelection
 * and ArenaModeSelectionWindow, so those components come after their widgets. AddArenaEntry lists
 * the panel with the menu controller under its panel type, then adds the entry button. The code
 * here builds and wires; apart from the back button, it attaches no click handler itself.
 */
#include "content/arena/arena_menu.h"

#include <string>
#include <vector>

#include "content/bots/bot_car_kinds.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/arena/selection/arena_mode_selection_window.h"
#include "game/arena/selection/bot_selection.h"
#include "game/arena/selection/value_selector.h"
#include "game/shell/boot/session_data.h"
#include "game/shell/menu/menu_controller.h"

namespace content::menu {

namespace {

using engine::FontStyle;
using engine::Image;
using engine::LayoutElement;
using engine::NewObject;
using engine::Object;
using engine::RectTransform;
using engine::Ref;
using engine::Vec2;
using namespace kit;

constexpr int kBotCountLowest = 1;
// arena_scene.cpp places 12 spawn points, so this can grow by two before that ring has to grow
// with it.
constexpr int kBotCountHighest = 10;  ///< the arena scene has a spawn point for each
constexpr int kModelsARow = 4;
constexpr float kModelHeight = 64;        ///< canvas units
constexpr float kDescriptionHeight = 56;  ///< canvas units
constexpr float kValueWidth = 300;        ///< canvas units

// The text key, which ModelButton also uses in the object's name. A car type without a case falls
// to the default, so a new kind in kBotCarTypes shows the classic caption until it gets a case of
// its own.
const char* ModelKey(CarType type) {
    switch (type) {
        case CarType::Muscle:
            return "bot_muscle";
        case CarType::OffRoader:
            return "bot_offroader";
        case CarType::PickUp:
            return "bot_pickup";
        case CarType::Supercar:
            return "bot_supercar";
        case CarType::Microcar:
            return "bot_microcar";
        case CarType::Truck:
            return "bot_truck";
        case CarType::Police:
            return "bot_police";
        default:
            return "bot_classic";
    }
}

/// A row: its caption, a left arrow, the value and a right arrow (objects `name` + "Left" and "Right").
ValueSelector& Selector(Object& panel, const std::string& name, const std::string& captionKey, int lowest, int highest,
                        engine::Text** shown) {
    Object& row = Row(panel, name, Space::kTouchTarget);
    engine::Text& caption = Label(row, menu::Text(captionKey), Type::kBody, Palette::kTextMuted);
    // The caption takes the row's spare width, which pushes the arrows and the value to the right
    // end.
    caption.Owner().Add<LayoutElement>().flexible = Vec2(1, 0);
    Localise(caption.Owner(), captionKey);
    engine::Button& left = IconButton(row, name + "Left", "chevron_left");
    engine::Text& value = Label(row, "", Type::kBody);
    value.style = FontStyle::Bold;
    value.horizontal = engine::Text::Align::Center;
    // A set width, so that the arrows stay put while values of different lengths are shown between
    // them.
    value.Owner().Add<LayoutElement>().preferredSize = Vec2(kValueWidth, Space::kTouchTarget);
    value.Owner().name = name + "Value";
    engine::Button& right = IconButton(row, name + "Right", "chevron_right");
    *shown = &value;
    return row.Add<ValueSelector>([&](ValueSelector& made) {
        made._valueText = value;
        made._leftButton = left;
        made._rightButton = right;
        made._minValue = lowest;
        made._maxValue = highest;
        // The selector shows its value at its first frame, which may come before the panel's own first frame
        // sets the stored choice: a start inside the range keeps that first showing from naming no mode at all.
        made._currentValue = lowest;
    });
}

// A car type's button with its chosen mark as a child. The mark goes to the BotElementView as an
// object of its own, so it can be shown or hidden without touching the button.
BotElementView& ModelButton(Object& row, CarType type) {
    engine::Button& button = kit::Button(row, menu::Text(ModelKey(type)));
    Object& element = button.Owner();
    element.name = std::string("Model ") + ModelKey(type);
    Localise(element, ModelKey(type));
    if (auto* layout = element.Get<LayoutElement>()) layout->minSize = Vec2(0, kModelHeight);
    // The chosen mark: an accent bar along the button's foot.
    Object& mark = NewObject("Chosen", &element);
    // The anchors are set after Pin so that they have the last word: they run from 10% to 90% of
    // the button's width, and the size's 0 adds nothing. A 200-unit button gets a 160-unit bar.
    mark.Add<RectTransform>().Pin({0.5f, 0}, {0, 6}, {0, 5});
    mark.Get<RectTransform>()->anchorMin = {0.1f, 0};
    mark.Get<RectTransform>()->anchorMax = {0.9f, 0};
    Image& bar = mark.Add<Image>();
    bar.color = Palette::kAccent;
    // The bar lies over the button, so it must not catch the clicks meant for it.
    bar.raycastTarget = false;
    return element.Add<BotElementView>([&](BotElementView& made) {
        made._carType = type;
        made._selectedGameObject = mark;
        made._button = button;
    });
}

Object& ModeSelection(Object& screen, menuController& menu) {
    constexpr int kColumns = 2;
    constexpr int kRows = 6;
    Object& panel = ColumnPanel(screen, "ArenaModes", menu::Text("arena"), kRows, true, Space::kTouchTarget, kColumns);
    Localise(panel, "arena");
    BackButtonOf(panel).onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Menu); });

    engine::Text* modeValue = nullptr;
    // The selector steps through the modes as plain numbers. The values from DeathMatch to
    // TimeMatch must therefore be consecutive, and a mode added after TimeMatch stays out of reach
    // until this upper bound moves.
    ValueSelector& modes = Selector(panel, "Mode", "arena_mode", static_cast<int>(MatchMode::DeathMatch),
                                    static_cast<int>(MatchMode::TimeMatch), &modeValue);
    engine::Text& description = Label(panel, "", Type::kCaption, Palette::kTextMuted);
    description.Owner().name = "ModeDescription";
    // Height is kept for the text while it is still empty, so the rows below do not shift when a
    // description appears.
    description.Owner().Add<LayoutElement>().preferredSize = Vec2(0, kDescriptionHeight);
    engine::Text* countValue = nullptr;
    ValueSelector& count = Selector(panel, "Bots", "arena_bots", kBotCountLowest, kBotCountHighest, &countValue);
    std::vector<Ref<BotElementView>> models;
    Object* row = nullptr;
    for (size_t i = 0; i < kBotCarTypes.size(); ++i) {
        // A new row opens at indices 0, 4, 8 and so on: index 5 lands in row 1 as its second
        // button. Index 0 opens one too, so row is set before its first use below.
        if (i % kModelsARow == 0) row = &Row(panel, "Models row " + std::to_string(i / kModelsARow), kModelHeight);
        models.emplace_back(&ModelButton(*row, kBotCarTypes[i]));
    }
    BotSelection& selection = panel.Add<BotSelection>([&](BotSelection& made) { made._botElements = models; });

    engine::Button& play = MenuButton(panel, "ArenaPlay", menu::Text("arena_play"), "play_arrow", true);
    Localise(play.Owner(), "arena_play");
    // Added last because it refers to the widgets made above. modeValue is set by then, as
    // Selector fills it in before returning.
    panel.Add<ArenaModeSelectionWindow>([&](ArenaModeSelectionWindow& made) {
        made._playButton = play;
        made._botsCountSelector = count;
        made._modeSelector = modes;
        made._botSelection = selection;
        made._modeDescription = description;
        made._modeName = *modeValue;
    });
    return panel;
}

}  // namespace

void AddArenaEntry(Object& screen, menuController& menu) {
    Object* start = nullptr;
    // Looks at direct children alone; if several are called "Menu", the last one is taken.
    for (Object* child : screen.Children())
        if (child->name == "Menu") start = child;
    Object& modes = ModeSelection(screen, menu);
    // Listed before the check below: on a screen without a start page the panel still belongs to
    // the menu, and just the entry button is left out.
    menu._menuPanelsContainers.push_back({modes, MenuPanelType::ArenaModeSelection});
    if (!start) return;
    // In the page's row of modes, before the scenarios; on a page without that row, below free drive.
    Object* modesRow = start->Find("Modes");
    engine::Button& entry = MenuButton(modesRow ? *modesRow : *start, "Arena", menu::Text("arena"), "whatshot");
    Localise(entry.Owner(), "arena");
    // The entry is already a child here, so the count is at least 1 and the index cannot go
    // negative. With two children it gets index 1, with five it gets index 2.
    entry.Owner().SetSiblingIndex(modesRow ? 0 : std::min(2, static_cast<int>(start->Children().size()) - 1));
    entry.Owner().Add<ArenaEnterButton>([&](ArenaEnterButton& made) {
        made._button = entry;
        made._menuController = menu;
    });
    entry.Owner().Add<ArenaButton>();
}

}  // namespace content::menu
