/*
 * Holds the binding cycle of the HUD buttons: a car comes from a level event, Initialize or
 * OnStart, the subclass looks for its part on it, and Refresh shows or hides the button by the
 * result.
 */
#include "game/special/rocket/controls/rocket_car_button.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

void RocketCarButton::OnCreate() {
    EnsureInitialized();
    ListenForLife(gameplayManager::OnChangeCar, &RocketCarButton::OnCarChanged);
    // The first car of a scene comes with a load and no change.
    ListenForLife(gameplayManager::OnCarLoaded, &RocketCarButton::OnCarChanged);
}

// Reached from both OnCreate and Initialize, in either order; the flag keeps the click from being
// added twice.
void RocketCarButton::EnsureInitialized() {
    if (_isInitialized) return;
    _isInitialized = true;
    if (engine::Button* button = _button.Get()) button->onClick.Add(this, &RocketCarButton::Click);
}

void RocketCarButton::OnDestroy() {
    if (engine::Button* button = _button.Get()) button->onClick.Remove(this, &RocketCarButton::Click);
}

void RocketCarButton::Initialize(gameplayManager* level) {
    EnsureInitialized();
    drive::CarController* car = level ? level->car.Get() : nullptr;
    // A missing level, or one without a car yet, falls back to the global instance; if that has
    // none either, the button binds to null and hides.
    if (!car && gameplayManager::instance) car = gameplayManager::instance->car.Get();
    BindToCar(car);
}

void RocketCarButton::OnStart() {
    if (!IsBound() && gameplayManager::instance) {
        BindToCar(gameplayManager::instance->car.Get());
        return;
    }
    Refresh();
}

void RocketCarButton::OnCarChanged(drive::CarController& car) { BindToCar(&car); }

void RocketCarButton::BindToCar(drive::CarController* car) {
    FindPart(car);
    Refresh();
}

void RocketCarButton::Refresh() {
    // Visibility comes first, and the look is refreshed only when there is a part to read it from.
    if (engine::Button* button = _button.Get()) button->Owner().SetActive(IsBound());
    if (IsBound()) RefreshLook();
}

engine::Object* RocketCarButton::CarObject(drive::CarController* car) { return car ? &car->Owner() : nullptr; }

void RocketToggleButton::ShowOn(bool on) {
    if (engine::Image* icon = _iconImage.Get()) icon->color = on ? _activeColor : _inactiveColor;
}
