#pragma once

#include "engine/scene/component.h"

/// Something that turns with the wind, such as a flag on its pole: its yaw points its +z where the clouds drift.
class windObject : public engine::Component {
private:
    void OnFrame() override;
};
