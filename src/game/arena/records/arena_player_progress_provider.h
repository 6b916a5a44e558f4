#pragma once

#include "engine/scene/component.h"
#include "framework/utils/observable_value.h"

/// Makes the progress record of an arena scenario level: how many cars must be destroyed and how many bots are
/// alive at once.
class ArenaPlayerProgressProvider : public engine::Component {
public:
    struct ArenaPlayerProgress {
        int Level = 0;
        int LiveCarsCount = 5;      ///< bots alive at once
        int DestroyCarTarget = 10;  ///< destroyed cars that complete the level
        framework::ObservableValue<int> CurrentDestroyedCars{0};
        framework::ObservableValue<bool> Finished{false};
    };

    /// Every level asks the same of the player, so the level's number is not read.
    static ArenaPlayerProgress CreatePlayerProgress(int currentLevel);
};
