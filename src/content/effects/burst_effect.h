#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace engine {
class Object;
}

namespace content {

/// One layer of a burst: particles thrown out from the centre, round the vertical.
struct BurstLayer {
    const char* name = "puff";
    int count = 60;  ///< particles at each hand-out
    int maxParticles = 200;
    float speed = 5;                     ///< m/s
    float spread = 180;                  ///< degrees round the vertical
    float lifetime = 1;                  ///< s
    float drag = 0;                      ///< per second
    engine::Vec3 gravity{0, -9.81f, 0};  ///< m/s², the emitter's own default
    float startSize = 1, endSize = 1;    ///< m
    engine::Vec4 startColour{1}, endColour{1, 1, 1, 0};
    bool additive = false;
};

/// Makes `root` a pooled one-shot effect (an explosion): its layers burst each time the pool hands it out, and it
/// goes back to the pool after `lasts` seconds of game time.
void BuildBurstEffect(engine::Object& root, const std::vector<BurstLayer>& layers, float lasts);

}  // namespace content
