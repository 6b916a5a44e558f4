#include "game/level/car_state/siren_button.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/damage/visuals/siren_flares.h"

void sirenButton::OnStart() {
    // A car without a siren has nothing to switch; a siren that started first has already shown the button.
    if (!siren) Owner().SetActive(false);
}

void sirenButton::Attach(sirenFlares& carSiren) {
    siren = carSiren;
    Tint(carSiren.nowPlay);
    Owner().SetActive(true);
}

void sirenButton::click() {
    sirenFlares* flares = siren.Get();
    if (!flares) return;
    Tint(!flares->nowPlay);
    flares->nowPlay = !flares->nowPlay;
}

void sirenButton::hide() {
    siren = nullptr;
    Owner().SetActive(false);
    Tint(false);
}

void sirenButton::Tint(bool playing) {
    if (engine::Image* image = sirenImg.Get()) image->color = playing ? colorOn : colorOff;
}
