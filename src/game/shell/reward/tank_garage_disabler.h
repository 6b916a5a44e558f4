#pragma once

#include "engine/scene/component.h"

/// On the tank's place in the showroom: the tank is the daily reward's prize, so while the reward is switched off and
/// the player does not own the tank, the showroom does not show it. Decided once, when the showroom is made.
class TankGarageDisabler : public engine::Component {
private:
    void OnCreate() override;
};
