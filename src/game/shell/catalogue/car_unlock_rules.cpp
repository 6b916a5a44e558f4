/*
 * Decides which cars can be driven, which may be shown, and which car a map starts with. The plain
 * unlock rule looks only at a car's type and the saved list, while the gate first asks for a
 * remote switch and falls back on ownership. The spawn rule rewrites unlock types in the shared
 * car objects, so later unlock checks on those cars see the changed types.
 */
#include "game/shell/catalogue/car_unlock_rules.h"

#include <algorithm>

#include "game/shell/catalogue/cars_data.h"
#include "game/shell/save/car_unlock_records.h"
#include "game/shell/save/player_progress.h"

namespace {
bool Lists(const std::deque<int>& cars, int carId) { return std::find(cars.begin(), cars.end(), carId) != cars.end(); }
}  // namespace

bool CarUnlockResolver::IsCarUnlocked(const CarData& carData, const std::deque<int>& unlockedCars) {
    if (carData.UnlockType == CarUnlockType::RewardedAd) return Lists(unlockedCars, carData.ID);
    return true;
}

bool RemoteGatedCars::IsGated(int carId) { return std::ranges::find(NewCars130, carId) != std::end(NewCars130); }

bool RemoteGatedCars::IsAvailable(int carId, const PlayerProgress* progress, const carsData* catalogue) {
    if (!IsGated(carId)) return true;
    if (!progress) return false;
    if (progress->NewCars130SettingsData.Enabled) return true;
    return IsOwned(carId, *progress, catalogue);
}

bool RemoteGatedCars::IsOwned(int carId, const PlayerProgress& progress, const carsData* catalogue) {
    if (!catalogue) return false;
    const CarData& car = catalogue->GetCarData(carId);
    // Free is excluded here although the plain unlock rule accepts it: a gated free car would
    // otherwise count as owned and the gate would never hold it back.
    bool needsNothing = car.UnlockType != CarUnlockType::Free && car.UnlockType != CarUnlockType::RewardedAd;
    return Lists(progress.UnlockedCars, carId) || needsNothing;
}

void UnifiedSpawnRule::Apply(const CarSpawnSettingsData& settings, const std::vector<std::shared_ptr<CarData>>& cars) {
    if (!settings.UnifiedSpawnEnabled) return;
    for (const std::shared_ptr<CarData>& car : cars) {
        // The default car is tested first, so it ends up free whatever its type was and never
        // reaches the branch that locks free cars.
        if (car->ID == settings.DefaultCar)
            car->SetUnlockType(CarUnlockType::Free);
        else if (car->UnlockType == CarUnlockType::Free)
            car->SetUnlockType(CarUnlockType::RewardedAd);
    }
}

int UnifiedSpawnRule::CarToStart(bool fromMainMenu, const CarSpawnSettingsData* settings, int mapCar, int drivenCar) {
    if (!fromMainMenu) return drivenCar;
    return settings && settings->UnifiedSpawnEnabled ? settings->DefaultCar : mapCar;
}
