#pragma once

#include <vector>

#include "engine/scene/component.h"

class Enemy;

/// Tunes each bot of a finish race from the save's table of finish-race levels, bot by bot in starting order, the
/// way a duel's bot is tuned (its steer limit included: the table sets one per bot).
class MultipleBotSettingsOverride : public engine::Component {
public:
    std::vector<engine::Ref<Enemy>> _bots;

    /// A bot that neither the save's table nor the game's own has a tuning for keeps its template's, with an error.
    void Initialize(std::vector<engine::Ref<Enemy>> bots, int levelIndex);
};
