#pragma once

#include "engine/scene/component.h"

/// Follows the player's car and tells the scene's `riverFlow` whether river water is within a few metres.
class nearWaterChecker : public engine::Component {
public:
    float radius = 4;  ///< metres

private:
    void OnFrame() override;
};
