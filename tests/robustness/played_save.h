#pragma once

#include <string>

#include "engine/storage/record.h"
#include "game/shell/save/player_progress.h"

namespace testing_support {

/// The saved progress of a player who has played a while, as its JSON text.
inline std::string PlayedSave(int catalogueSize) {
    PlayerProgress progress;
    progress.UnlockedCars = {3, 12, 24, 57, 80};
    progress.SettingsData.EPM.SetValue(1);
    progress.CarSpawnSettingsData.DefaultCar = 57;
    progress.RotationStartUtcString = "2027-01-05T09:00:00.0000000Z";
    progress.SlotsConfig.EnsureSlotsCapacity(catalogueSize);
    return engine::ToJson(progress);
}

}  // namespace testing_support
