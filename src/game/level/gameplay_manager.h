#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class RigidBody;
}  // namespace engine

/// The driving scene's level driver: it spawns and changes the player's car. Components of driving scenes switch
/// themselves off when no level driver exists (menus, garage).
class gameplayManager : public engine::Component {
public:
    static inline engine::Ref<gameplayManager> instance;
    /// Raised with the loaded car's root after it is instantiated.
    static inline engine::Event<engine::Object&> OnCarLoaded;
    static inline engine::Event<engine::Object&> OnChangeCar;

    /// Where the player's car appears.
    engine::Ref<engine::Transform> spawnPoint;
    /// The player's car; never empty while `instance` is set in a running scene.
    engine::Ref<engine::Object> car;

    /// Loads the current car ("gameplay/car" + its identifier) at the spawn point and raises `OnCarLoaded`.
    void LoadCar();
    /// The car's body.
    engine::RigidBody* CarBody() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
