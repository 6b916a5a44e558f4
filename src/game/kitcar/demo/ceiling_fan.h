#pragma once

#include "engine/scene/component.h"

/// Turns its object about its own y axis.
class CeilingFan : public engine::Component {
public:
    float speed = 50;  ///< degrees per second

private:
    void OnFrame() override;
};
