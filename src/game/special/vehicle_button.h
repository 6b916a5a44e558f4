#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Button;
class Graphic;
}  // namespace engine
class gameplayManager;

/// The binding rule every vehicle control of the HUD shares: the HUD root calls `Initialize` once; the control binds
/// to the player's car then, on its first frame when nothing is bound yet, and again at every car change, also while
/// it is hidden; it shows its button exactly while the car carries what it works, and a tap goes to `Click`. It sits
/// on a holder that stays switched on, above the button it shows and hides.
class VehicleButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Graphic> image;  ///< tinted by the state: an icon or a picture
    engine::Vec4 disabledColor{0.5f, 0.5f, 0.5f, 1};
    engine::Vec4 enabledColor{1, 1, 1, 1};

    void Initialize(gameplayManager& level);
    /// Shows or hides the button and tints its image from the bound car's state.
    void RefreshState();

protected:
    /// Takes what the control works from the car, or lets it go without a car.
    virtual void Bind(drive::CarController* car) = 0;
    /// Whether the car carries what the control works.
    virtual bool HasTarget() const = 0;
    /// Whether the bound thing is ready: the enabled tint.
    virtual bool Ready() const = 0;
    virtual void Click() = 0;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

    void AddClick();
    void BindTo(drive::CarController* car);
    void BindToCar(drive::CarController& car) { BindTo(&car); }

    bool clickAdded_ = false;
};
