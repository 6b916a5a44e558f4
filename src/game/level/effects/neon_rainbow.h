#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

/// The glow under the car: one steady colour, or with `useRainbow` one channel after another sweeping between
/// `min` and `max`, so the light walks round the colour wheel. Channels count 0..255.
class neonRainbow : public engine::Component {
public:
    float speed = 120;                                            ///< channel steps per second
    float min = 0, max = 255;                                     ///< the bounds a channel sweeps between
    std::vector<bool> up{true, false, true, false, true, false};  ///< per step: the channel rises, else falls
    std::vector<int> cols{1, 0, 2, 1, 0, 2};                      ///< per step: 0 red, 1 green, 2 blue
    int cur = 0;                                                  ///< the step now
    float curv = 0;                                               ///< the value of the step's channel now
    float r = 255, g = 0, b = 0;
    engine::Vec4 col{1, 0, 0, 1};         ///< what the glow shows now, 0..1
    float brightness = 2.2f;              ///< the glow's colour is scaled past white so it reads on a lit road
    engine::Ref<engine::MeshRenderer> l;  ///< the glow; this object's own when unset
    bool useRainbow = false;

    /// Moves the colour on by `seconds` of sweeping.
    void Advance(float seconds);
    /// Lights the glow in one colour (0..1 channels) and stops the sweep.
    void SetColour(engine::Vec4 colour);

private:
    void OnStart() override;
    void OnFrame() override;

    float& Channel(int code);
    void Show();
};
