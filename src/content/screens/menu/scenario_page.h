#pragma once

namespace engine {
class Object;
}
class menuController;

namespace content::menu {

/// The main menu's scenario page: a card for each scenario of the catalogue, two a row, each with the scenario's
/// name, its progress as "Level n/N" and its picture; a press starts the scenario at its next level. Registers the
/// page with the menu; nothing is built when there are no scenarios. Returns the page, or none.
engine::Object* BuildScenarioPage(engine::Object& screen, menuController& menu);

}  // namespace content::menu
