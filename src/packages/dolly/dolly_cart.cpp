/*
 * Advances a normalised position each frame and places the owner on the path; at either end the
 * cart stops and does not wrap.
 */
#include "packages/dolly/dolly_cart.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace dolly {

void DollyCart::SetPosition(float normalised) {
    // Clamping would let NaN through, so a non-finite value becomes 0 first.
    position = std::isfinite(normalised) ? std::clamp(normalised, 0.0f, 1.0f) : 0.0f;
    Place();
}

void DollyCart::Place() {
    if (!path) return;
    Owner().SetPosition(path->EvaluatePosition(position));
    Owner().SetRotation(engine::LookRotation(path->EvaluateTangent(position)));
}

void DollyCart::OnFrame() {
    if (!path) return;
    SetPosition(position + speed * engine::Time::Delta());
}

}  // namespace dolly
