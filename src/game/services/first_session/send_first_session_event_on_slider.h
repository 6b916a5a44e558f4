#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/slider.h"

/// Reports each release of the slider as a first-session action, while the first run has not yet reached its
/// first drive.
class SendFirstSessionEventOnSlider : public engine::Component {
public:
    engine::Ref<engine::Slider> _slider;
    std::string _actionName;

private:
    void OnCreate() override;
};
