/*
 * Swaps two damage settings in the loaded save for the arena's when created and puts the kept ones
 * back when destroyed. `_applied` links the two ends.
 */
#include "game/bots/death/arena_car_damage_settings_applier.h"

#include "engine/core/log.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

namespace {
/// The save's record, looked up afresh each time: the save tree may be replaced while the arena runs.
CarDamageSettingsData* CarDamageSettingsDataActual() {
    PlayerProgress* progress = GameContext::LoadedProgress();
    return progress ? &progress->CarDamageSettingsData : nullptr;
}
}  // namespace

void ArenaCarDamageSettingsApplier::OnCreate() {
    CarDamageSettingsData* actual = CarDamageSettingsDataActual();
    if (!actual) {
        engine::Log::Warning("[ArenaCarDamageSettingsApplier] No save game: the arena's damage settings are not set");
        return;
    }
    // Must precede the two writes below, or the copy would hold the arena's values.
    _carDamageSettingsDataSave = *actual;
    actual->DamageMultiplier = _damageMultiplier;
    actual->CanPullWheels = _canPullWheels;
    _applied = true;
}

void ArenaCarDamageSettingsApplier::OnDestroy() {
    CarDamageSettingsData* actual = CarDamageSettingsDataActual();
    // Without a successful swap the copy holds no player values, so nothing is written back.
    if (!_applied || !actual) return;
    // Only the two swapped fields return; other changes made to the record meanwhile survive.
    actual->DamageMultiplier = _carDamageSettingsDataSave.DamageMultiplier;
    actual->CanPullWheels = _carDamageSettingsDataSave.CanPullWheels;
    _applied = false;
}
