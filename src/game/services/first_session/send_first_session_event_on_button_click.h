#pragma once

#include <string>

#include "engine/scene/component.h"

/// Reports each click of the button on its object as a first-session action, while the first run has not yet
/// reached its first drive.
class SendFirstSessionEventOnButtonClick : public engine::Component {
public:
    std::string _action;

private:
    void OnCreate() override;
};
