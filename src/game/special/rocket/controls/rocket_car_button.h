#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Button;
class Image;
class Object;
}  // namespace engine
class gameplayManager;

/// What the rocket car's HUD buttons share: each finds its rocket part on the player's car, shows its button only
/// while the car has that part, keeps its look current, and binds again at every car change (also while hidden, so
/// that it comes back on a suitable car).
class RocketCarButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;

    /// Called once by the HUD root (or by whoever built the control).
    void Initialize(gameplayManager* level);
    void BindToCar(drive::CarController* car);
    virtual bool IsBound() const = 0;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    virtual void EnsureInitialized();
    virtual void FindPart(drive::CarController* car) = 0;
    virtual void RefreshLook() = 0;
    virtual void Click() = 0;
    void Refresh();
    static engine::Object* CarObject(drive::CarController* car);

    bool _isInitialized = false;

private:
    void OnCarChanged(drive::CarController& car);
};

/// A button on the HUD that switches a rocket part's option: coloured while on.
class RocketToggleButton : public RocketCarButton {
public:
    engine::Ref<engine::Image> _iconImage;
    engine::Vec4 _activeColor{0.2f, 0.8f, 1, 1};
    engine::Vec4 _inactiveColor{0.5f, 0.5f, 0.5f, 1};

protected:
    void ShowOn(bool on);
};
