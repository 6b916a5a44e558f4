#include "game/special/rocket/controls/rocket_gas_bar_view.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/level/gameplay_manager.h"
#include "game/special/rocket/rocket_gas_tank.h"
#include "packages/drive/car_controller.h"

void RocketGasBarView::OnCreate() {
    // The gauge switches its own object off on a car without a tank and must still hear the next change.
    ListenForLife(gameplayManager::OnChangeCar, &RocketGasBarView::OnCarChanged);
    ListenForLife(gameplayManager::OnCarLoaded, &RocketGasBarView::OnCarChanged);
    Listen(RocketGasTank::OnGasChanged, &RocketGasBarView::Show);
}

void RocketGasBarView::OnEnable() {
    if (!_tank && gameplayManager::instance) BindToCar(gameplayManager::instance->car.Get());
}

void RocketGasBarView::OnCarChanged(drive::CarController& car) { BindToCar(&car); }

void RocketGasBarView::Initialize(gameplayManager* level) {
    drive::CarController* car = level ? level->car.Get() : nullptr;
    if (!car && gameplayManager::instance) car = gameplayManager::instance->car.Get();
    // Before the first car the gauge waits: hidden now, it would never be created and never hear the car come.
    if (car) BindToCar(car);
}

void RocketGasBarView::BindToCar(drive::CarController* car) {
    _tank = car ? car->Owner().Get<RocketGasTank>() : nullptr;
    Owner().SetActive(IsBound());
    if (RocketGasTank* tank = _tank.Get()) Show(tank->CurrentGas(), tank->MaxGas());
}

void RocketGasBarView::Show(float current, float max) {
    float share = max > 0 ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    if (engine::Slider* slider = _gasSlider.Get()) slider->SetValueWithoutNotify(share);
    if (engine::Image* fill = _fillImage.Get()) {
        fill->fillAmount = share;
        fill->color = _lowColor + (_fullColor - _lowColor) * share;
    }
}
