/*
 * Matches each bot's position in the list with a tuning from the race tables and applies it
 * through the duel's `ApplySettings`, so both kinds of race tune a bot the same way.
 */
#include "game/scenarios/race/multiple_bot_settings_override.h"

#include <optional>

#include "engine/core/log.h"
#include "game/scenarios/lane/enemy.h"
#include "game/scenarios/race/bot_settings_override.h"
#include "game/scenarios/race/race_tables.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/bot_settings.h"

void MultipleBotSettingsOverride::Initialize(std::vector<engine::Ref<Enemy>> bots, int levelIndex) {
    _bots = std::move(bots);
    for (size_t i = 0; i < _bots.size(); ++i) {
        engine::Log::Info("{}", levelIndex);
        std::optional<BotSettings> settings = TryGetBotSettings(static_cast<int>(i), levelIndex);
        if (!settings) {
            engine::Log::Error("[BotSettings]: Bot settings not found for level index: {} or bot index{}", levelIndex,
                               i);
            // One bot without a tuning does not stop the others: with three bots and none for
            // index 1, bots 0 and 2 are still tuned.
            continue;
        }
        BotSettingsOverride::ApplySettings(_bots[i].Get(), &*settings);
    }
}

std::optional<BotSettings> MultipleBotSettingsOverride::TryGetBotSettings(int botIndex, int levelIndex) {
    GameContext* context = GameContext::Instance.Get();
    if (!context) return std::nullopt;
    return raceTables::FinishRaceBot(context->PlayerProgress(), levelIndex, botIndex);
}
