#pragma once

#include <memory>
#include <string>
#include <vector>

struct ScenarioData;

// The scenarios the main menu offers. Each scenario's content adds its card once, while the game registers its
// scenes; the menu's scenario page shows the cards in the order they were added.
namespace content::scenarios {

struct Card {
    std::shared_ptr<const ScenarioData> data;
    std::shared_ptr<const ScenarioData> variantG;  ///< shown in place of `data` when the save plays variant G
    std::string icon;                              ///< icon-font name on the card
};

/// Adds a card; a second card of the same scenario name replaces the first.
void Add(Card card);
const std::vector<Card>& Cards();
/// The card of a scenario (or of its variant G) by name; none when no card carries it.
const Card* Find(const std::string& scenarioName);

}  // namespace content::scenarios
