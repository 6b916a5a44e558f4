#pragma once

#include "engine/core/ref.h"

namespace drive {
class CarController;
}

/// The car a HUD widget reads: `held` while it lives, else the level driver's car (a car change picks up the new
/// one at once). Null without a car.
drive::CarController* PlayerCarController(engine::Ref<drive::CarController>& held);
