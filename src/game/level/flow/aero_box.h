#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class MeshCollider;
class Object;
class RigidBody;
}  // namespace engine
class aeroDynamicShower;

/// The air-flow view's holder on one car: its children are the flow lines. The first time it is shown it combines
/// the car's outer skin into one collider that all lines trace, and on the next frame it draws them. Every car has
/// its own, so a car change brings a fresh one with the new car's shape.
class aeroBox : public engine::Component {
public:
    /// The holder of the player's current car, for the control that shows and hides it.
    static aeroBox* OfCar(const engine::Object& car);

    bool inUpd = false;  ///< trace the lines again every frame (a car that changes shape as it goes)
    std::vector<engine::Ref<aeroDynamicShower>> showers;
    /// m on the car: in front of its nose, at the height the lines start from.
    engine::Vec3 initPos{0, 0.55f, 3};
    bool combined = false;
    engine::Ref<engine::MeshCollider> mainCollider;
    bool shouldReDo = false;
    engine::Ref<engine::RigidBody> rigid;
    bool startShown = false;  ///< whether the view shows from the first frame (it did on the car before)

    void calculateAll();
    void calculateAllUpd();
    /// The car's outer skin (every soft panel's drawn mesh) as one collider of its own, under the car.
    engine::MeshCollider* makeFullCollider();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;
};
