/*
 * Looks up a level's bots and finish distance by index, preferring the save and ending in built-in
 * defaults. Both bot functions go through `FinishRaceLevel`, so the count and the tuning start
 * from the same level entry. `FinishRaceBot` then adds a second fallback of its own for a single
 * missing bot. The defaults live in function-local statics, built on first use and shared by later
 * calls.
 */
#include "game/scenarios/race/race_tables.h"

#include <deque>
#include <vector>

#include "engine/core/log.h"
#include "game/shell/save/bot_settings.h"
#include "game/shell/save/player_progress.h"

namespace raceTables {

namespace {

template <class List>
bool Reaches(const List& list, int index) {
    // The sign is tested first and the size is cast to int, so a negative index is refused instead
    // of turning into a huge unsigned one.
    return index >= 0 && index < static_cast<int>(list.size());
}

const std::deque<MultipleBotsLevelSettings>& OwnLevels() {
    static const MultipleBotsLevelHolder levels = DefaultMultipleBotsLevels();
    return levels.levelSettings;
}

/// The level's entry of the save's table, else of the game's own, else level 0 of the game's own.
const MultipleBotsLevelSettings& FinishRaceLevel(const PlayerProgress& save, int levelIndex) {
    const auto& stored = save.MultipleBotSettingsData.multipleBotsLevelHolder.levelSettings;
    // The result refers into the save itself, so it stays valid only while that table is not
    // resized or replaced.
    if (Reaches(stored, levelIndex)) return stored[static_cast<size_t>(levelIndex)];
    const auto& own = OwnLevels();
    // With 3 stored levels and 10 built-in ones, index 5 gives built-in level 5, while 12 or -1
    // gives level 0. Level 0 is read unchecked, so the built-in table must not be empty.
    int fallback = Reaches(own, levelIndex) ? levelIndex : 0;
    engine::Log::Warning("[BotSettings]: the bot table has no level {} ({} levels): level {} of the game's own is used",
                         levelIndex, stored.size(), fallback);
    return own[static_cast<size_t>(fallback)];
}

}  // namespace

int FinishRaceBotCount(const PlayerProgress& save, int levelIndex) {
    return static_cast<int>(FinishRaceLevel(save, levelIndex).botSettings.size());
}

std::optional<BotSettings> FinishRaceBot(const PlayerProgress& save, int levelIndex, int botIndex) {
    const MultipleBotsLevelSettings& level = FinishRaceLevel(save, levelIndex);
    if (Reaches(level.botSettings, botIndex)) return level.botSettings[static_cast<size_t>(botIndex)];
    const auto& own = OwnLevels();
    // If the stored level has 2 bots and the built-in one 4, the count is 2, yet asking for bot 3
    // still yields the built-in tuning.
    if (Reaches(own, levelIndex) && Reaches(own[static_cast<size_t>(levelIndex)].botSettings, botIndex)) {
        engine::Log::Warning("[BotSettings]: level {} of the bot table has no bot {}: the game's own tuning is used",
                             levelIndex, botIndex);
        return own[static_cast<size_t>(levelIndex)].botSettings[static_cast<size_t>(botIndex)];
    }
    return std::nullopt;
}

float FinishDistance(const PlayerProgress& save, int levelIndex) {
    const std::vector<float>& stored = save.MultipleBotsFinishDistance.Distance;
    if (Reaches(stored, levelIndex)) return stored[static_cast<size_t>(levelIndex)];
    static const std::vector<float> own = DefaultMultipleBotsFinishDistances();
    int fallback = Reaches(own, levelIndex) ? levelIndex : 0;
    engine::Log::Warning("the finish distances stop at {} levels: level {} has the game's own distance of level {}",
                         stored.size(), levelIndex, fallback);
    return own[static_cast<size_t>(fallback)];
}

}  // namespace raceTables
