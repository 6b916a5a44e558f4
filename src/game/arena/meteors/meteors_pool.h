#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class RigidBody;
class Template;
}  // namespace engine

namespace arena {

/// A rock that falls on the level and crashes into whatever it meets through ordinary contacts. Each time it is
/// switched on it switches itself off again after its lifetime, which gives it back to its pool.
class Meteor : public engine::Component {
public:
    float _lifeTime = 6;  ///< s of game time in flight
    engine::Ref<engine::RigidBody> Rigidbody;

private:
    void OnEnable() override { StartRoutine(SwitchOffLater()); }
    engine::Routine SwitchOffLater();
};

/// The meteors the level's showers and craters throw, made up front. A meteor is free while it is switched off;
/// when every one is in flight the pool makes another and keeps it.
class MeteorsPool : public engine::Component {
public:
    const engine::Template* _meteorPrefab = nullptr;
    int _initialMeteorsCount = 10;
    std::vector<engine::Ref<Meteor>> _meteors;  ///< in the order they were made

    /// The first free meteor, or a new one; it comes switched off and the caller switches it on. Nullptr, with a
    /// log line, when the pool has no template.
    Meteor* GetMeteor();
    /// Makes another `_initialMeteorsCount` meteors.
    void WarmUp();

private:
    void OnCreate() override { WarmUp(); }
    Meteor* Make();
};

}  // namespace arena
