#pragma once

#include <string_view>
#include <vector>

#include "game/bots/car_type.h"

namespace engine {
class Template;
}

/// One row of the bot-type table: a car model and the bot template of it.
struct BotTypesHolder {
    CarType carType = CarType::None;
    const engine::Template* prefab = nullptr;
};

/// The table from bot car model to bot template, an asset that the arena reads to spawn the models the player chose.
class BotTypesHolderSO {
public:
    std::vector<BotTypesHolder> _botTypesHolders;

    const std::vector<BotTypesHolder>& botTypesHolders() const { return _botTypesHolders; }

    /// The first row of `type`; null, with a warning, when the table has none.
    const BotTypesHolder* HolderOfType(CarType type) const;
    /// The template of the first row of `type`; null, with a warning, when that row is missing or has no template.
    const engine::Template* TemplateOfType(CarType type) const;
    /// The first row of `prefab`; null, with a warning, when the table has none.
    const BotTypesHolder* HolderOfPrefab(const engine::Template* prefab) const;
};
