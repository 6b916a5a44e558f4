/*
 * Lays out the scenario catalogue as rows of picture cards and registers the panel with the menu
 * controller. Each card is built in steps that depend on each other: the button with its title,
 * then the picture, then the title's language key, then the view component, which receives the
 * scenario's data, the button and the line for progress.
 */
#include "content/screens/menu/scenario_page.h"

#include <string>

#include "content/maps/map_pictures.h"
#include "content/scenarios/scenario_catalogue.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "content/screens/menu/menu_widgets.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/menu/scenario_view.h"
#include "game/shell/menu/menu_controller.h"

namespace content::menu {

using namespace engine;
using namespace kit;

namespace {
constexpr int kCardsARow = 2;
constexpr float kCardHeight = Space::kTouchTarget * 1.6f;

/// The card's lower line of words (not its icon), which the card's view fills with the scenario's progress.
engine::Text* LevelLineOf(engine::Button& card) {
    // The last line of words wins, so the title is passed over for the line below it.
    engine::Text* last = nullptr;
    for (Object* child : card.Owner().Children())
        if (engine::Text* line = child->Get<engine::Text>(); line && line->family != engine::FontFamily::Icons)
            last = line;
    return last;
}
}  // namespace

Object* BuildScenarioPage(Object& screen, menuController& menu) {
    const std::vector<scenarios::Card>& cards = scenarios::Cards();
    if (cards.empty()) return nullptr;
    // Rounds up so that an odd card gets its own row: 5 cards give (5 + 2 - 1) / 2 = 3 rows.
    int rows = (static_cast<int>(cards.size()) + kCardsARow - 1) / kCardsARow;
    Object& panel =
        ColumnPanel(screen, "Scenarios", menu::Text("choose_scenario"), rows, true, kCardHeight, kCardsARow);
    Localise(panel, "choose_scenario");
    BackButtonOf(panel).onClick.Add(&menu, [&menu] { menu.MenuPanelsBase_OnClick(MenuPanelType::Menu); });
    Object* row = nullptr;
    for (size_t i = 0; i < cards.size(); ++i) {
        const scenarios::Card& entry = cards[i];
        // Even indices open a row, so index 0 sets `row` before its first use; cards 2 and 3 share
        // row 1.
        if (i % kCardsARow == 0) row = &Row(panel, "Scenarios row " + std::to_string(i / kCardsARow), kCardHeight);
        const std::string& name = entry.data->ScenarioName;
        engine::Button& card = CardButton(*row, name, menu::Text(entry.data->ScenarioNameUIKey), "",
                                          entry.icon.empty() ? "flag" : entry.icon);
        // The scenario's own level picture, which the game makes; a scenario without one shows its map's.
        std::shared_ptr<engine::Texture> picture;
        if (!entry.data->LevelSprite.empty())
            picture = engine::Resources::Load<engine::Texture>(entry.data->LevelSprite);
        // Also the fallback when the level picture fails to load; with no scenes either, the card
        // keeps its icon.
        if (!picture && !entry.data->Scenes().empty()) picture = MenuPicture(entry.data->Scenes().front());
        if (picture) CardPicture(card, picture);
        Localise(card.Owner(), entry.data->ScenarioNameUIKey);
        card.Owner().Add<scenario::ScenarioViewAnalyticsSender>([&](scenario::ScenarioViewAnalyticsSender& view) {
            view._scenarioData = entry.data;
            view._scenarioDataVariantG = entry.variantG;
            view._menuController = menu;
            view._button = card;
            // The line starts empty, since the card was made without detail text.
            view._levelText = LevelLineOf(card);
        });
    }
    menu._menuPanelsContainers.push_back({panel, MenuPanelType::Scenario});
    return &panel;
}

}  // namespace content::menu
