/*
 * When its object is created, evaluates the reward rules on the loaded progress and deactivates
 * that object if the reward is disabled and the tank still locked.
 */
#include "game/shell/reward/tank_garage_disabler.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/reward/seven_day_reward_rules.h"
#include "game/shell/save/player_progress.h"

void TankGarageDisabler::OnCreate() {
    const PlayerProgress* progress = GameContext::LoadedProgress();
    // Without loaded progress there is nothing to judge by, so the object stays as it is.
    if (!progress) return;
    const SevenDayRewardRules::State state{progress->SevenDaysRewardProgressData, progress->SevenDaysRewardSettingsData,
                                           progress->UnlockedCars, UtcInstant(engine::Clock::Now())};
    if (!progress->SevenDaysRewardSettingsData.Enabled && !SevenDayRewardRules::IsTankUnlocked(state))
        Owner().SetActive(false);
}
