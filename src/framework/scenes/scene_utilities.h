#pragma once

#include <string>

#include "engine/scene/component.h"

namespace framework {

/// Marks an object that should no longer be in a scene: the first time it is switched on it names itself, its scene
/// and the reason in an error, and switches itself off.
class ObsoletedPrefabComponent : public engine::Component {
public:
    std::string comment;

private:
    void OnStart() override;
};

/// Destroys its object `seconds` after a scene's event asks it to; it does nothing of itself.
class DestroyWithDelay : public engine::Component {
public:
    float seconds = 3;

    void DestroyLater();
};

}  // namespace framework
