#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

class Enemy;
struct BotSettings;

/// Tunes each bot of a finish race from the save's table of finish-race levels, bot by bot in starting order, the
/// way a duel's bot is tuned (its steer limit included: the table sets one per bot).
class MultipleBotSettingsOverride : public engine::Component {
public:
    std::vector<engine::Ref<Enemy>> _bots;

    /// A bot that neither the save's table nor the game's own has a tuning for keeps its template's, with an error.
    void Initialize(std::vector<engine::Ref<Enemy>> bots, int levelIndex);
    /// Bot `botIndex`'s tuning on level `levelIndex`: the save's, else the game's own (with a log line), else none.
    static std::optional<BotSettings> TryGetBotSettings(int botIndex, int levelIndex);
};
