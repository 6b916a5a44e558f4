#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

/// What a bot car's views read of its health. The car's health component derives from this and raises
/// `OnHealthChanged` whenever its current or maximum health changes.
class BotHealth : public engine::Component {
public:
    virtual float CurrentHealth() const = 0;
    virtual float MaxHealth() const = 0;
    /// Current over maximum; 0 while the maximum is not above 0.
    float HealthPercentage() const {
        float most = MaxHealth();
        return most > 0 ? CurrentHealth() / most : 0;
    }
    engine::Event<> OnHealthChanged;
};
