/*
 * Turns a touch by a matching object into a series of growing sphere colliders, followed by a
 * blast. Touches come from the barrel's own contacts or through a forwarder on a separate trigger
 * object, and the first that fits starts the main sequence. That sequence starts the waves, which
 * take spheres from a private queue and give each a growth routine, and waits for `_wavesRunning`
 * to fall. CancelSequence does the cleaning up and spawns the blast, for a normal finish as well
 * as an early stop. These methods set `_triggered` and `_cancelled` without clearing them, so a
 * barrel goes off once.
 */
#include "game/arena/props/barel_explode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/object.h"
#include "game/pool/object_pool.h"

namespace {

bool OnLayers(const engine::Object* object, engine::LayerMask layers) {
    // Layer n is bit n of the mask, so layer 3 is tested against 8. Null gives false, which lets
    // the caller pass the object of a body that may not exist.
    return object && (layers & (1u << object->Layer())) != 0;
}

}  // namespace

void BarelExplode::TriggerForwarder::OnTriggerEnter(engine::Collider& other) {
    if (BarelExplode* owner = _owner.Get()) owner->HandleTriggerInternal(other);
}

void BarelExplode::TriggerForwarder::OnContactEnter(const engine::Contact& contact) {
    if (BarelExplode* owner = _owner.Get(); owner && contact.collider) owner->HandleTriggerInternal(*contact.collider);
}

void BarelExplode::OnCreate() {
    if (!_triggerCollider) _triggerCollider = Owner().Get<engine::Collider>();
    // A collider on another object reports its touches there, so that object gets a forwarder.
    // Looking for one before adding keeps a holder from getting two.
    if (engine::Collider* trigger = _triggerCollider.Get(); trigger && &trigger->Owner() != &Owner()) {
        engine::Object& holder = trigger->Owner();
        auto* forwarder = holder.Get<TriggerForwarder>();
        if (!forwarder) forwarder = &holder.Add<TriggerForwarder>();
        forwarder->Initialize(*this);
    }
    InitializePool(_initialPoolSize);
}

void BarelExplode::OnDestroy() {
    _spherePool.clear();
    _activeSpheres.clear();
}

void BarelExplode::OnContactEnter(const engine::Contact& contact) {
    if (contact.collider) HandleTriggerInternal(*contact.collider);
}

engine::Object& BarelExplode::NewSphere() {
    engine::Object& sphere = engine::NewObject("WaveSphere");
    // Switched off before it gets its collider, so it touches nothing until a wave uses it.
    sphere.SetActive(false);
    sphere.SetPosition(Place().Position());
    sphere.Add<engine::SphereCollider>();
    // Placed beside the barrel and not under it, so the barrel's own scale does not act on the
    // sphere.
    sphere.SetParent(Owner().Parent(), true);
    return sphere;
}

void BarelExplode::InitializePool(int capacity) {
    // Makes one sphere even for a capacity of zero or less. `_initialPoolSize` is also the number
    // of waves, so the queue starts with a sphere for each wave.
    for (int i = 0; i < std::max(capacity, 1); ++i) _spherePool.emplace_back(&NewSphere());
}

engine::Object& BarelExplode::GetSphereFromPool() {
    // References to destroyed spheres are thrown away on the way. An exhausted queue leads to a
    // new sphere, so the caller gets one in any case.
    while (!_spherePool.empty()) {
        engine::Ref<engine::Object> next = _spherePool.front();
        _spherePool.pop_front();
        if (engine::Object* sphere = next.Get()) return *sphere;
    }
    return NewSphere();
}

bool BarelExplode::IsTagMatch(const engine::Object* target) const {
    if (!target) return false;
    return std::find(_triggerTags.begin(), _triggerTags.end(), target->tag) != _triggerTags.end();
}

void BarelExplode::HandleTriggerInternal(engine::Collider& other) {
    if (_triggered || _cancelled) return;
    engine::Object& object = other.Owner();
    engine::Object& root = object.Root();
    engine::RigidBody* body = other.AttachedBody();
    engine::Object* bodyObject = body ? &body->Owner() : nullptr;
    // Layer and tag need not match on the same object: a layer on the collider's object and a tag
    // on its root pass together.
    const bool layer =
        OnLayers(&object, _triggerLayers) || OnLayers(&root, _triggerLayers) || OnLayers(bodyObject, _triggerLayers);
    const bool tag = IsTagMatch(&root) || IsTagMatch(&object) || IsTagMatch(bodyObject);
    if (!layer || !tag) return;
    // Pose and layer are fixed at the moment of the touch, so all waves start from this spot even
    // if the barrel is knocked away during the delay.
    _triggerPosition = Place().Position();
    _triggerRotation = Place().Rotation();
    _triggerLayer = Owner().Layer();
    _triggered = true;
    _mainRoutine = StartRoutine(MainSequence());
}

engine::Routine BarelExplode::MainSequence() {
    if (_initialDelay > 0) co_await engine::Seconds(_initialDelay);
    // Set before Waves starts, because Waves clears it at its end and the loop below waits for
    // that.
    _wavesRunning = true;
    _spawnRoutine = StartRoutine(Waves());
    while (_wavesRunning) {
        if (_cancelled) co_return;
        co_await engine::NextFrame();
    }
    if (_cancelled) co_return;
    // Listeners are told before the barrel is switched off and destroyed.
    _onComplete.Raise();
    // The blast is spawned inside CancelSequence, so this method sets it off only in this branch.
    if (_destroyOnComplete) {
        CancelSequence();
        Owner().SetActive(false);
        engine::Destroy(Owner());
    }
}

engine::Routine BarelExplode::Waves() {
    const int waves = std::max(_initialPoolSize, 0);
    // Each wave is followed by its interval, the last one too, so the final sphere has grown before the blast.
    if (waves == 0) co_await engine::NextFrame();
    for (int i = 0; i < waves && !_cancelled; ++i) {
        SpawnOneSphere(i);
        if (_spawnInterval > 0) {
            // Starts at the current frame's delta, not at 0. With an interval of 0.1 s and frames
            // of 0.04 s it runs 0.04, 0.08, 0.12 and ends after two frames; a frame as long as the
            // interval adds no wait at all.
            float waited = engine::Time::Delta();
            while (waited < _spawnInterval && !_cancelled) {
                co_await engine::NextFrame();
                waited += engine::Time::Delta();
            }
        } else {
            co_await engine::NextFrame();
        }
    }
    // Reached after a cancel too, when the loop above ends early.
    _wavesRunning = false;
    _spawnRoutine = {};
}

void BarelExplode::SpawnOneSphere(int index) {
    if (_cancelled) return;
    engine::Object& sphere = GetSphereFromPool();
    sphere.SetLayer(_triggerLayer);
    sphere.SetPose(_triggerPosition, _triggerRotation);
    sphere.SetLocalScale(engine::Vec3(_sphereBaseScale));
    // Grow destroys the collider of a finished sphere, so a reused one needs a new one.
    if (!sphere.Get<engine::SphereCollider>()) sphere.Add<engine::SphereCollider>();
    sphere.SetActive(true);
    _activeSpheres.emplace_back(&sphere);
    // Each wave grows larger than the last when the increase is above 1: with base 1, multiplier 4
    // and increase 1.5, waves 0, 1 and 2 reach 4, 6 and 9.
    const float target =
        _sphereBaseScale * _scaleMultiplier * std::pow(_scaleMultiplierIncrease, static_cast<float>(index));
    StartRoutine(Grow(engine::Ref<engine::Object>(&sphere), target));
}

engine::Routine BarelExplode::Grow(engine::Ref<engine::Object> sphere, float targetScale) {
    engine::Object* growing = sphere.Get();
    if (!growing) co_return;
    const engine::Vec3 start = growing->LocalScale(), target(targetScale);
    float elapsed = 0;
    // A duration of zero or less skips the loop, and with it the division, and the sphere jumps
    // straight to its target.
    while (_scaleDuration > 0 && elapsed < _scaleDuration && !_cancelled) {
        elapsed += engine::Time::Delta();
        // Looked up again each frame, since the sphere can be destroyed while the routine sleeps.
        if (engine::Object* each = sphere.Get()) {
            each->SetLocalScale(start + (target - start) * std::clamp(elapsed / _scaleDuration, 0.0f, 1.0f));
            WakeTouched(*each);
        }
        co_await engine::NextFrame();
    }
    engine::Object* grown = sphere.Get();
    if (!grown) co_return;
    grown->SetLocalScale(target);
    // Leaves `_activeSpheres` alone, because CancelSequence empties that list itself.
    if (_cancelled) {
        ReturnSphereToPool(*grown);
        co_return;
    }
    if (auto* collider = grown->Get<engine::SphereCollider>()) engine::Destroy(*collider);
    std::erase_if(_activeSpheres, [grown](const engine::Ref<engine::Object>& each) { return each.Get() == grown; });
    ReturnSphereToPool(*grown);
}

// Wakes the bodies the sphere now overlaps, since a sleeping body is not simulated and could
// ignore a collider growing into it. The x scale serves for all axes because spheres are scaled
// evenly: radius 0.5 at scale 4 reaches 2.
void BarelExplode::WakeTouched(engine::Object& sphere) {
    auto* shape = sphere.Get<engine::SphereCollider>();
    if (!shape) return;
    const float reach = shape->Radius() * sphere.LossyScale().x;
    for (engine::Collider* touched : engine::Physics::OverlapSphere(sphere.Position(), reach))
        if (engine::RigidBody* body = touched->AttachedBody()) body->WakeUp();
}

void BarelExplode::ReturnSphereToPool(engine::Object& go) {
    go.SetActive(false);
    go.SetLocalScale(engine::Vec3(_sphereBaseScale));
    // A sphere can come back twice, from CancelSequence and then from its own Grow routine once
    // that sees `_cancelled`. The search keeps it from being queued twice and handed to two waves.
    for (const engine::Ref<engine::Object>& each : _spherePool)
        if (each.Get() == &go) return;
    _spherePool.emplace_back(&go);
}

void BarelExplode::CancelSequence() {
    if (_cancelled) return;
    // The Grow routines have no stored handle and end by reading this flag. With the test above,
    // it also limits the barrel to one blast.
    _cancelled = true;
    StopRoutine(_mainRoutine);
    StopRoutine(_spawnRoutine);
    // The blast appears where the barrel is now, not at the stored position the waves used.
    if (engine::Object* blast =
            ObjectPool::instance ? ObjectPool::instance->SpawnFromPool(_particlePoolName, nullptr) : nullptr)
        blast->SetPosition(Place().Position());
    else if (!ObjectPool::instance)
        engine::Log::Warning("[BarelExplode] {} found no object pool: it goes off without a blast", Owner().name);
    // ReturnSphereToPool does not change `_activeSpheres`, so the list can be walked here and
    // cleared afterwards.
    for (const engine::Ref<engine::Object>& each : _activeSpheres)
        if (engine::Object* sphere = each.Get()) ReturnSphereToPool(*sphere);
    _activeSpheres.clear();
}
