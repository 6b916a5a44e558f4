#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

/// The speed read-out: a number, and up to three arcs that fill one after another as the speed climbs.
class speedometer : public engine::Component {
public:
    static constexpr int kShownLimit = 300;  ///< km/h: at this and above the number holds its last value

    std::array<engine::Ref<engine::Image>, 3> fillImg;
    engine::Ref<engine::Text> text;
    engine::Ref<drive::CarController> car;
    float maxSpeed = 0;  ///< km/h, from the car's sheet
    /// km/h: the first arc is full at p0; the second spans p1 beyond it; the third is full at p1 + p2.
    std::array<float, 3> spedparts{120, 120, 120};
    float speed1 = 0, speed2 = 0, speed3 = 0;
    bool mph = false;
    /// The unit labels, mph first and km/h second: the one in force shows.
    std::array<engine::Ref<engine::Object>, 2> onoffText;

    /// Shows the label of the unit in force (the unit itself is set elsewhere).
    void clickMPH();

    /// The text for a shown speed (whole units, 0 .. 299): made once, so the gauge formats nothing as it runs.
    static const std::string& SpeedText(int whole);

private:
    void OnStart() override;
    void OnFrame() override;
};
