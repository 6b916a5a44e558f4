/*
 * Runs a prop's one-time burst as two routines. Touches come from its own callbacks or through a
 * forwarder on another object's trigger, and meet in `HandleTrigger`, which starts `MainSequence`
 * for the first one that passes the layer and tag tests. That routine waits, lets `Waves` run out,
 * raises the completion event and, if `_destroyOnComplete` is set, calls `CancelSequence` for the
 * pooled burst and the removal.
 */
#include "game/world/props/trash_particle.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/pool/object_pool.h"

namespace {

// A mask of binary 1000 shifted right by layer 3 leaves 1, so that layer is accepted.
bool OnLayers(engine::LayerMask mask, const engine::Object& object) { return (mask >> object.Layer()) & 1u; }

}  // namespace

void TrashParticle::TriggerForwarder::OnTriggerEnter(engine::Collider& other) {
    if (TrashParticle* prop = owner.Get()) prop->HandleTrigger(other);
}

void TrashParticle::TriggerForwarder::OnContactEnter(const engine::Contact& contact) {
    engine::Collider* other = contact.collider.Get();
    if (TrashParticle* prop = owner.Get(); prop && other) prop->HandleTrigger(*other);
}

void TrashParticle::OnCreate() {
    if (!_triggerCollider) _triggerCollider = Owner().Get<engine::Collider>();
    engine::Collider* trigger = _triggerCollider.Get();
    // A trigger on this very object already reaches the prop's own callbacks, so it needs no
    // forwarder.
    if (!trigger || &trigger->Owner() == &Owner()) return;
    TrashParticle::TriggerForwarder* forwarder = trigger->Owner().Get<TriggerForwarder>();
    if (!forwarder) forwarder = &trigger->Owner().Add<TriggerForwarder>();
    forwarder->Initialize(*this);
}

void TrashParticle::OnContactEnter(const engine::Contact& contact) {
    if (engine::Collider* other = contact.collider.Get()) HandleTrigger(*other);
}

bool TrashParticle::IsTagMatch(const engine::Object& object) const {
    return std::find(_triggerTags.begin(), _triggerTags.end(), object.tag) != _triggerTags.end();
}

void TrashParticle::HandleTrigger(engine::Collider& other) {
    if (_triggered || _cancelled) return;
    engine::Object& own = other.Owner();
    engine::Object& root = own.Root();
    engine::RigidBody* body = other.AttachedBody();
    engine::Object* bodyObject = body ? &body->Owner() : nullptr;
    bool layers = OnLayers(_triggerLayers, own) || OnLayers(_triggerLayers, root) ||
                  (bodyObject && OnLayers(_triggerLayers, *bodyObject));
    // The two tests are independent: the layer may match on the collider's object and the tag on
    // its root.
    bool tags = IsTagMatch(root) || IsTagMatch(own) || (bodyObject && IsTagMatch(*bodyObject));
    if (!layers || !tags) return;
    _triggered = true;
    _mainRoutine = StartRoutine(MainSequence());
}

engine::Routine TrashParticle::MainSequence() {
    if (_initialDelay > 0) co_await engine::Seconds(_initialDelay);
    _spawnRoutine = StartRoutine(Waves());
    while (_spawnRoutine.Running()) {
        if (_cancelled) co_return;
        co_await engine::NextFrame();
    }
    if (_cancelled) co_return;
    // Set before the event is raised, so a listener that calls `CancelSequence` causes no second
    // announcement.
    _completed = true;
    _onComplete.Raise();
    // With `_destroyOnComplete` off, the natural end brings the event but no burst, and the prop
    // stays.
    if (_destroyOnComplete) CancelSequence();
}

engine::Routine TrashParticle::Waves() {
    int waves = std::max(_initialPoolSize, 0);
    for (int wave = 0; wave < waves && !_cancelled; ++wave) {
        // A wave lasts whole frames and at least one: with an interval of 0.5 s and frames of 0.2
        // s it takes three frames, 0.6 s.
        float waited = 0;
        do {
            co_await engine::NextFrame();
            waited += engine::Time::Delta();
        } while (waited < _spawnInterval);
    }
}

void TrashParticle::CancelSequence() {
    if (_cancelled) return;
    _cancelled = true;
    StopRoutine(_mainRoutine);
    StopRoutine(_spawnRoutine);
    if (ObjectPool* pool = ObjectPool::instance.Get())
        pool->SpawnFromPool(_particlePoolName, Owner().Position(), engine::Quat(1, 0, 0, 0), nullptr);
    // Announced once: reaching the end announces before it bursts, so the burst adds no second announcement.
    if (!_completed) {
        _completed = true;
        _onComplete.Raise();
    }
    if (_destroyOnComplete) {
        Owner().SetActive(false);
        engine::Destroy(Owner());
    }
}
