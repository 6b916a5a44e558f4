/*
 * Combines two materials' values under the larger of the two modes, so the enumerators' order is
 * the ranking: 0.5 Average with 0.4 Multiply gives 0.2.
 */
#include "engine/physics/physics_material.h"

#include <algorithm>

namespace engine {

float CombineMaterialValues(float a, MaterialCombine modeA, float b, MaterialCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case MaterialCombine::Average:
            return (a + b) * 0.5f;
        case MaterialCombine::Minimum:
            return std::min(a, b);
        case MaterialCombine::Multiply:
            return a * b;
        case MaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
