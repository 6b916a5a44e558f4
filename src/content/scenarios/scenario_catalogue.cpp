/*
 * Keeps the menu's cards in one list that lives as long as the program: Add fills it, Cards and
 * Find read it. A pointer from Find points into the list, so a later Add can replace its card or
 * leave it dangling.
 */
#include "content/scenarios/scenario_catalogue.h"

#include <algorithm>

#include "game/scenarios/launch/scenario_data.h"

namespace content::scenarios {

namespace {
std::vector<Card>& Storage() {
    static std::vector<Card> cards;
    return cards;
}
bool Names(const Card& card, const std::string& name) {
    return (card.data && card.data->ScenarioName == name) || (card.variantG && card.variantG->ScenarioName == name);
}
}  // namespace

void Add(Card card) {
    if (!card.data) return;
    // A stored card has both pointers set, so the search below reads data without a check.
    if (!card.variantG) card.variantG = card.data;
    std::vector<Card>& cards = Storage();
    auto same = std::find_if(cards.begin(), cards.end(),
                             [&](const Card& each) { return each.data->ScenarioName == card.data->ScenarioName; });
    if (same != cards.end())
        *same = std::move(card);
    else
        cards.push_back(std::move(card));
}

const std::vector<Card>& Cards() { return Storage(); }

const Card* Find(const std::string& scenarioName) {
    for (const Card& card : Storage())
        if (Names(card, scenarioName)) return &card;
    return nullptr;
}

}  // namespace content::scenarios
