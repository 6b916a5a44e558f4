#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}

/// The gnome who lives in a tunnel's hole: while the car is inside he speaks up now and then, at a random wait of
/// `timeToGnomeVoiceMin` to `timeToGnomeVoiceMax` seconds; every stay outside draws him a fresh wait.
class gnomeController : public engine::Component {
public:
    bool insideGnomeHole = false;  ///< followed from the reverb keeper's gnome hole
    float timeToGnomeVoice = 0;    ///< seconds until he speaks
    float timeToGnomeVoiceMin = 10;
    float timeToGnomeVoiceMax = 20;
    bool resetGnome = false;  ///< a fresh wait was drawn for this stay outside
    /// The tunnel's volume he lives in, made known to the reverb keeper as a gnome hole at the start.
    engine::Ref<engine::Collider> hole;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void DrawWait();
    void HoleChanged(bool inside) { insideGnomeHole = inside; }
};
