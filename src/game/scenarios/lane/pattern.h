#pragma once

#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// An obstacle layout of a road piece: the road switches its obstacles on for races and off for the free endless run.
class Pattern : public engine::Component {
public:
    engine::Ref<engine::Object> _obstaclesRoot;  ///< holds the obstacles

    /// Switches the obstacles on or off; a layout without obstacles logs it and stays as it is.
    void SetActiveObstacles(bool active);
};
