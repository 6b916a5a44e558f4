#pragma once

// The lines and markers of the frame, as the overlay pass reads them. Internal to engine/render.

#include <vector>

#include "engine/math/vector.h"

namespace engine {

struct LineBatch {
    struct Point {
        Vec3 position;
        Vec4 colour;  ///< linear
    };
    struct Marker {
        Vec3 centre;
        float size;
        Vec4 colour;  ///< linear
    };
    std::vector<Point> lines, linesOnTop;  ///< pairs of end points
    std::vector<Marker> markers, markersOnTop;

    static LineBatch& Current();
};

}  // namespace engine
