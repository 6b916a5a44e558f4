/*
 * Turns a loaded car into a rocket car if the catalogue record of the current car id allows it.
 * Init hooks one handler to both the load and the change event, and that handler looks the id up
 * and adds the parts. Parts already there are kept, so a second run on the same car adds none
 * twice.
 */
#include "game/special/rocket/rocket_mode_initializer.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/special/rocket/rocket_air_attitude_controller.h"
#include "game/special/rocket/rocket_downforce.h"
#include "game/special/rocket/rocket_gas_tank.h"
#include "game/special/rocket/rocket_jumper.h"
#include "game/special/rocket/rocket_thruster.h"
#include "game/special/rocket/rocket_vfx_holder.h"
#include "packages/drive/car_controller.h"

namespace RocketModeInitializer {

namespace {
template <class T>
void AddMissing(engine::Object& car) {
    if (!car.Get<T>()) car.Add<T>();
}

bool HasRocketMode(int id) {
    const carsData* catalogue = carsData::OfGame();
    // No catalogue means no rocket parts and no message; an unknown id also gets none but is
    // logged.
    if (!catalogue) return false;
    for (const auto& record : catalogue->_carsData)
        if (record && record->ID == id) return record->hasRocketMode;
    engine::Log::Warning("[RocketModeInitializer] The catalogue has no car {}: it gets no rocket parts", id);
    return false;
}
}  // namespace

void Init() {
    // A game started afresh in the same process runs its start-up again: listen once.
    gameplayManager::OnCarLoaded.Remove(&OnCarLoaded);
    gameplayManager::OnChangeCar.Remove(&OnCarLoaded);
    gameplayManager::OnCarLoaded.Add(&OnCarLoaded);
    gameplayManager::OnChangeCar.Add(&OnCarLoaded);
}

void OnCarLoaded(drive::CarController& controller) {
    if (HasRocketMode(config::curcar)) AddRocketParts(controller.Owner());
}

void AddRocketParts(engine::Object& car) {
    // In this order: each finds the ones before it as it is created.
    AddMissing<RocketGasTank>(car);
    AddMissing<RocketVFXHolder>(car);
    AddMissing<RocketThruster>(car);
    AddMissing<RocketJumper>(car);
    AddMissing<RocketDownforce>(car);
    AddMissing<RocketAirAttitudeController>(car);
    // Runs after the parts are in place, and also when the holder was there before.
    if (RocketVFXHolder* vfx = car.Get<RocketVFXHolder>()) vfx->RefreshNozzles();
}

}  // namespace RocketModeInitializer
