#pragma once

#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

/// The visible wheels of a car, each with the wheel it stands for.
class WheelsView : public engine::Component {
public:
    enum class WheelType { LeftFront = 0, RightFront = 1, LeftRear = 2, RightRear = 3, Other = 4 };
    struct WheelColliderAndViewMap {
        engine::Ref<engine::Transform> WheelView;
        WheelsView::WheelType WheelType = WheelsView::WheelType::Other;
    };

    std::vector<WheelColliderAndViewMap> _wheelColliderAndViewMap;

    std::span<const WheelColliderAndViewMap> Wheels() const { return _wheelColliderAndViewMap; }
};
