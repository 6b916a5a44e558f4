#pragma once

// Props a map's events work: a push when a set-piece starts, a part that goes when its moment has passed, and a sign
// that greets the player only the first time he comes.

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}

/// Gives its body one push along the object's forward axis when the map's event calls `launch`.
class startforce : public engine::Component {
public:
    engine::Ref<engine::RigidBody> rigidbody;  ///< the object's own body when not set
    float force = 0;                           ///< newtons of the push

    void launch();
};

/// Switches its object off when the map's event calls `disableObj`.
class disableObject : public engine::Component {
public:
    void disableObj();
};

/// Shows its object on the first visit of a run only: every later visit hides it as it is made.
class disbl : public engine::Component {
public:
    void disable();

private:
    void OnCreate() override;
};
