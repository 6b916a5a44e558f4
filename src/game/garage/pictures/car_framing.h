#pragma once

#include "engine/math/vector.h"

namespace engine {
class Object;
}

/// The world-space box round every drawn vertex under `car`.
struct DrawnBox {
    engine::Vec3 low{1e9f}, high{-1e9f};
    bool Empty() const { return low.x > high.x; }
};
DrawnBox DrawnBoundsOf(engine::Object& car);

/// How a picture frames a box: from which side, with which lens, at which size, and how much of it the box takes.
struct Framing {
    engine::Vec3 viewFrom;  ///< world direction from the box's middle towards the eye
    float fieldOfView;      ///< degrees, vertical
    int width, height;      ///< pixels
    float fill;             ///< of the picture's width or height the box takes, whichever binds
};

/// Puts `eye` on the side `framing.viewFrom` of `box`, looking at its middle, just far enough back that every corner
/// of the box lies inside the picture.
void FrameBox(engine::Object& eye, const DrawnBox& box, const Framing& framing);
