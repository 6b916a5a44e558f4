#pragma once

// Objects that keep facing something: signs turning to the road, a sky dome's sun disc, a spotlight on the car.

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// Looks at `target` every frame; nothing to look at, it holds still.
class lookAt : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

private:
    void OnFrame() override;
};

/// Looks at `at` after every frame; with `useAxis` it keeps its own forward axis as the up hint, so it rolls
/// towards the target instead of staying level.
class lookAtForward : public engine::Component {
public:
    engine::Ref<engine::Transform> at;
    bool useAxis = false;

private:
    void OnLateFrame() override;
};

/// Looks at `target` but keeps only the pitch: a barrier arm or a gun barrel on a fixed mount.
class lookAtX : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

private:
    void OnFrame() override;
};
