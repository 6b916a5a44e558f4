#pragma once

#include "engine/scene/component.h"

/// On the menu's events button: switches it off while the time-limited events are switched off.
class TLEButtonDisablerFromRemote : public engine::Component {
private:
    void OnCreate() override;
};
