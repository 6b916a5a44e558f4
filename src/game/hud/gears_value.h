#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Text;
}

/// The gear read-out: "N", "R" or the forward gear's number.
class gearsValue : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<drive::CarController> car;

    /// The text for a gear as the gearbox counts them: below 0 reverse, 0 neutral, 1 and up forward.
    static const std::string& GearText(int gear);

private:
    void OnFrame() override;
};
