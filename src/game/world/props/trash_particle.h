#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

/// A roadside bin, bag or pile that bursts when a matching car touches it: a short wait, a paced run of waves, then
/// a burst from the pool at its place, its completion event, and it is gone.
class TrashParticle : public engine::Component {
public:
    /// Hands the contacts of a trigger on another object to the prop.
    class TriggerForwarder : public engine::Component {
    public:
        engine::Ref<TrashParticle> owner;
        void Initialize(TrashParticle& forwardTo) { owner = forwardTo; }

    protected:
        void OnTriggerEnter(engine::Collider& other) override;
        void OnContactEnter(const engine::Contact& contact) override;
    };

    engine::Ref<engine::Collider> _triggerCollider;  ///< its own collider when empty
    engine::LayerMask _triggerLayers = engine::Physics::kAllLayers;
    std::vector<std::string> _triggerTags;  ///< none accepts nothing
    float _initialDelay = 0.5f;             ///< s before the waves
    float _spawnInterval = 0.5f;            ///< s after each wave
    int _initialPoolSize = 8;               ///< waves
    std::string _particlePoolName = "Explosion";
    bool _destroyOnComplete = true;  ///< burst and go at the end
    engine::Event<> _onComplete;

    /// Ends the sequence now with the burst; only the first call acts.
    void CancelSequence();
    bool IsTagMatch(const engine::Object& object) const;
    bool Triggered() const { return _triggered; }
    /// A collider touched the prop (or its trigger elsewhere).
    void HandleTrigger(engine::Collider& other);

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override { HandleTrigger(other); }
    void OnContactEnter(const engine::Contact& contact) override;

private:
    engine::Routine MainSequence();
    engine::Routine Waves();

    bool _triggered = false;
    bool _cancelled = false;
    bool _completed = false;  ///< the completion was announced
    engine::RoutineHandle _mainRoutine, _spawnRoutine;
};
