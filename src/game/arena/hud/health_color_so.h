#pragma once

#include "engine/math/vector.h"
#include "engine/render/line_renderer.h"

/// The colours of health, from dead (0) to full (1), that a bot's mark on the minimap wears.
class HealthColorSO {
public:
    engine::ColourGradient _gradient;

    engine::Vec4 GetColor(float health) const { return _gradient.Evaluate(health); }
};
