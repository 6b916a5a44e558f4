#pragma once

// The race tables of the save (which remote configuration may replace with tables of any length) read by index: an
// index a table does not reach falls back to the game's own table, and a log line says so. The save is never
// written.

#include <optional>

struct BotSettings;
struct PlayerProgress;

namespace raceTables {

/// How many bots race on finish-race level `levelIndex`: its entry of the save's table, else of the game's own table,
/// else that of level 0.
int FinishRaceBotCount(const PlayerProgress& save, int levelIndex);
/// The tuning of bot `botIndex` on finish-race level `levelIndex`, taken like `FinishRaceBotCount`; none when
/// neither table has that bot.
std::optional<BotSettings> FinishRaceBot(const PlayerProgress& save, int levelIndex, int botIndex);
/// Metres from the start to the finish of finish-race level `levelIndex`, taken like `FinishRaceBotCount`.
float FinishDistance(const PlayerProgress& save, int levelIndex);

}  // namespace raceTables
