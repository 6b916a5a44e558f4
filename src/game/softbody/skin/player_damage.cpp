/*
 * Reads the damage multiplier from the player's progress, testing each link before following it
 * and returning a neutral 1 if one is null.
 */
#include "game/softbody/skin/player_damage.h"

#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

float PlayerDamageMultiplier() {
    GameContext* context = GameContext::Instance.Get();
    if (!context || !context->PlayerProgressService || !context->PlayerProgressService->Progress) return 1;
    return context->PlayerProgress().CarDamageSettingsData.DamageMultiplier;
}
