/*
 * Binds to the thruster on the car and fires it on a click. The charge event and each bound
 * refresh go through the same ShowCharges, so number, colour and clickability change together.
 */
#include "game/special/rocket/controls/rocket_thruster_button.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/special/rocket/rocket_thruster.h"

void RocketThrusterButton::OnCreate() {
    RocketCarButton::OnCreate();
    ListenForLife(RocketThruster::OnChargesChanged, &RocketThrusterButton::ShowCharges);
}

// Looks only on the car's own object, not in its parents or children; a null car clears the
// reference.
void RocketThrusterButton::FindPart(drive::CarController* car) {
    engine::Object* object = CarObject(car);
    _thruster = object ? object->Get<RocketThruster>() : nullptr;
}

void RocketThrusterButton::RefreshLook() {
    if (RocketThruster* thruster = _thruster.Get()) ShowCharges(thruster->Charges(), thruster->MaxCharges());
}

void RocketThrusterButton::Click() {
    if (RocketThruster* thruster = _thruster.Get()) thruster->Fire();
}

// At 0 charges the text reads 0, the image takes the empty colour and the button stops accepting
// clicks; one charge is enough to undo that.
void RocketThrusterButton::ShowCharges(int charges, int max) {
    if (engine::Text* text = _chargesText.Get()) text->text = std::to_string(charges);
    if (engine::Image* image = _buttonImage.Get()) image->color = charges <= 0 ? _emptyColor : _readyColor;
    if (engine::Button* button = _button.Get()) button->interactable = charges > 0;
}
