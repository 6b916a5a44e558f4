#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// The ears of the game: the object it sits on (the camera, usually) is where the mix is heard from. The latest one
/// enabled wins.
class AudioListener : public Component {
private:
    void OnEnable() override;
    void OnLateFrame() override;

    Vec3 lastPosition_{0};
    bool placed_ = false;
};

}  // namespace engine
