#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Object;
}  // namespace engine
namespace drive {
class CarController;
}

/// Wets the player's car: its paint and glass take the car's wetness ("_Wet") whenever the weather or the car's
/// wetness changes, and again for every new car.
class carWetness : public engine::Component {
public:
    /// The shaders of the car's surfaces that show rain.
    std::vector<std::string> wetShaders{"car_paint", "glass"};

private:
    void OnCreate() override;
    void OnStart() override;

    void OnCar(drive::CarController& car);
    void Gather(engine::Object& car);
    void Refresh();

    engine::Ref<engine::Object> car_;
    std::vector<std::shared_ptr<engine::Material>> materials_;
};
