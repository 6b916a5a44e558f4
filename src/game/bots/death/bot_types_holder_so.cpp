/*
 * Searches the table linearly in either direction, from car type to row or from template to row,
 * and logs each miss.
 */
#include "game/bots/death/bot_types_holder_so.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"

const BotTypesHolder* BotTypesHolderSO::HolderOfType(CarType type) const {
    // The result points into the vector itself, so it must not be kept across a change to the
    // table.
    for (const BotTypesHolder& row : _botTypesHolders)
        if (row.carType == type) return &row;
    engine::Log::Warning("[BotTypesHolderSO] No bot template for car type {}", static_cast<int>(type));
    return nullptr;
}

const engine::Template* BotTypesHolderSO::TemplateOfType(CarType type) const {
    const BotTypesHolder* row = HolderOfType(type);
    // A missing row has already been reported by `HolderOfType`; this warns only of a row without
    // a template.
    if (row && !row->prefab)
        engine::Log::Warning("[BotTypesHolderSO] The row of car type {} has no template", static_cast<int>(type));
    return row ? row->prefab : nullptr;
}

const BotTypesHolder* BotTypesHolderSO::HolderOfPrefab(const engine::Template* prefab) const {
    // A null template matches no row, not even one whose own template is empty.
    for (const BotTypesHolder& row : _botTypesHolders)
        if (prefab && row.prefab == prefab) return &row;
    engine::Log::Warning("[BotTypesHolderSO] The bot template {} has no car type",
                         prefab ? prefab->path : std::string("(none)"));
    return nullptr;
}
