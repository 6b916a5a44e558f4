#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Image;
class Slider;
}  // namespace engine
class gameplayManager;
class RocketGasTank;

/// The cold-gas gauge: full in blue, running low in red, shown only on a car with a tank.
class RocketGasBarView : public engine::Component {
public:
    engine::Ref<engine::Slider> _gasSlider;
    engine::Ref<engine::Image> _fillImage;
    engine::Vec4 _fullColor{0.2f, 0.85f, 1, 1};
    engine::Vec4 _lowColor{1, 0.3f, 0.2f, 1};

    void Initialize(gameplayManager* level);
    void BindToCar(drive::CarController* car);
    bool IsBound() const { return static_cast<bool>(_tank); }
    void Show(float current, float max);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnCarChanged(drive::CarController& car);

    engine::Ref<RocketGasTank> _tank;
};
