#pragma once

#include <array>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
class survivalChance;

/// The survival meter on the HUD: the smoothed chance as a percentage, coloured by the band it is in, and a bar
/// whose colour turns from calm to danger as the car is wrecked.
class survivalLabel : public engine::Component {
public:
    static constexpr int kLowBand = 33, kMiddleBand = 66;  ///< percent: the tops of the lower two bands

    /// 0 for a chance of 33 or below, 1 for 66 or below, 2 above.
    static int BandOf(int percent) { return percent <= kLowBand ? 0 : percent <= kMiddleBand ? 1 : 2; }

    engine::Ref<survivalChance> meter;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> bar;
    engine::Vec4 healthyColor{1};
    engine::Vec4 wreckedColor{1, 0, 0, 1};
    std::array<engine::Vec4, 3> colors{engine::Vec4{1, 0, 0, 1}, engine::Vec4{1, 0.5f, 0, 1},
                                       engine::Vec4{1}};  ///< the text's colour per band, lowest first

private:
    void OnFrame() override;

    int shown_ = -1;
};
