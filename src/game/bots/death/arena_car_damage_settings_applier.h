#pragma once

#include "engine/scene/component.h"
#include "game/shell/save/settings_data.h"

/// Makes the player's car harder to wreck while the arena lives: softer crash damage and wheels that stay on. The
/// arena values stand in the save's own damage settings until the scene ends, and the player's are then put back.
class ArenaCarDamageSettingsApplier : public engine::Component {
public:
    float _damageMultiplier = 0.3f;  ///< the crash damage multiplier of the player's car in the arena
    bool _canPullWheels = false;     ///< whether crashes may tear the player's wheels off in the arena

private:
    void OnCreate() override;
    void OnDestroy() override;

    bool _applied = false;                             ///< the save holds the arena values
    CarDamageSettingsData _carDamageSettingsDataSave;  ///< the player's own values
};
