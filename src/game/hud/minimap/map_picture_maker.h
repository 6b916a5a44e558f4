#pragma once

#include <functional>

#include "engine/scene/component.h"

/// Draws a map's minimap and menu pictures at the scene's first frame, when everything the map built is live and
/// before the minimap looks for its picture (this object comes first in the scene). The drawing is content's.
class mapPictureMaker : public engine::Component {
public:
    std::function<void()> make;

private:
    void OnStart() override {
        if (make) make();
    }
};
