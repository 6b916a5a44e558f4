/*
 * Returns a fresh record of default values for whatever level is asked.
 */
#include "game/arena/records/arena_player_progress_provider.h"

ArenaPlayerProgressProvider::ArenaPlayerProgress ArenaPlayerProgressProvider::CreatePlayerProgress(int) { return {}; }
