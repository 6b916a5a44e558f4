#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
class survivalChance;

/// The survival meter on the HUD: the smoothed chance as a percentage, and a bar whose colour turns from calm to
/// danger as the car is wrecked.
class survivalLabel : public engine::Component {
public:
    engine::Ref<survivalChance> meter;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> bar;
    engine::Vec4 healthyColor{1};
    engine::Vec4 wreckedColor{1, 0, 0, 1};

private:
    void OnFrame() override;

    int shown_ = -1;
};
