#pragma once

#include "engine/math/vector.h"
#include "engine/scene/single.h"

namespace engine {
class Image;
}
class sirenFlares;

/// The HUD's siren switch. It shows only while the player's car carries a siren, which hands itself over when it
/// starts; a tap sets the siren flashing or stops it, and the button's tint says which.
class sirenButton : public engine::Single<sirenButton> {
public:
    engine::Ref<engine::Image> sirenImg;
    engine::Ref<sirenFlares> siren;
    engine::Vec4 colorOn{1, 1, 1, 1};
    engine::Vec4 colorOff{1, 1, 1, 1};

    /// Takes the siren of a car that has just started and shows the button.
    void Attach(sirenFlares& carSiren);
    void click();
    /// Hides the button in its off tint; the level driver calls it before each car arrives.
    void hide();

private:
    void OnStart() override;

    void Tint(bool playing);
};
