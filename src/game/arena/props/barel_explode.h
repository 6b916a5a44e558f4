#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

/// An explosive barrel: a car that touches it arms it, and after a short delay it sends out a series of growing
/// invisible spheres, a shock wave that shoves the cars round it, then goes off in the pooled explosion and is gone.
class BarelExplode : public engine::Component {
public:
    /// Hands the contacts of a trigger on another object to its barrel.
    class TriggerForwarder : public engine::Component {
    public:
        void Initialize(BarelExplode& owner) { _owner = &owner; }

    private:
        void OnTriggerEnter(engine::Collider& other) override;
        void OnContactEnter(const engine::Contact& contact) override;

        engine::Ref<BarelExplode> _owner;
    };

    engine::Ref<engine::Collider> _triggerCollider;  ///< whose contacts arm it; its own collider when unset
    engine::LayerMask _triggerLayers = ~0u;          ///< layers that may arm it
    std::vector<std::string> _triggerTags;           ///< tags that may arm it; none arms nothing
    float _initialDelay = 0.5f;                      ///< s from arming to the first wave
    float _spawnInterval = 0.5f;                     ///< s between two waves
    float _sphereBaseScale = 0.5f;                   ///< a wave sphere's scale at its start
    float _scaleMultiplier = 2;                      ///< the first wave's growth
    float _scaleMultiplierIncrease = 1.2f;           ///< each further wave grows this much more
    float _scaleDuration = 0.5f;                     ///< s one wave takes to grow
    int _initialPoolSize = 8;                        ///< spheres made up front, and the number of waves
    std::string _particlePoolName = "Explosion";     ///< tag of the explosion in the scene's shared pool
    bool _destroyOnComplete = true;                  ///< explodes and is removed once the waves are done
    engine::Event<> _onComplete;                     ///< raised when the waves are done

    bool Triggered() const { return _triggered; }
    bool Cancelled() const { return _cancelled; }
    const std::vector<engine::Ref<engine::Object>>& ActiveSpheres() const { return _activeSpheres; }

    /// A contact of `other` with the trigger: arms the barrel when its layer and tag both match.
    void HandleTriggerInternal(engine::Collider& other);
    /// Ends the sequence at once in the explosion; later calls do nothing.
    void CancelSequence();
    bool IsTagMatch(const engine::Object* target) const;
    void InitializePool(int capacity);
    engine::Object& GetSphereFromPool();
    void SpawnOneSphere(int index);
    void ReturnSphereToPool(engine::Object& go);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override { HandleTriggerInternal(other); }
    void OnContactEnter(const engine::Contact& contact) override;

    engine::Object& NewSphere();
    engine::Routine MainSequence();
    engine::Routine Waves();
    engine::Routine Grow(engine::Ref<engine::Object> sphere, float targetScale);
    /// A car at rest sleeps in the physics world and a growing sphere alone would not wake it to be pushed.
    static void WakeTouched(engine::Object& sphere);

    bool _triggered = false;
    bool _cancelled = false;
    bool _wavesRunning = false;
    std::deque<engine::Ref<engine::Object>> _spherePool;
    std::vector<engine::Ref<engine::Object>> _activeSpheres;
    engine::RoutineHandle _mainRoutine, _spawnRoutine;
    engine::Vec3 _triggerPosition{0};
    engine::Quat _triggerRotation{1, 0, 0, 0};
    int _triggerLayer = 0;
};
