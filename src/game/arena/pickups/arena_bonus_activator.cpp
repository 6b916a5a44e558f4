/*
 * Gives a bonus to the player's car on a trigger contact and takes the pickup out of play for a
 * while. The contact is traced to an object with the player's tag, a copy of the bonus is placed
 * at the car's marker, and it is either parented there or made to follow it. A cooldown routine
 * then runs the rest in order: shrink, hide, wait, destroy the bonus, show, grow back.
 * `_isCooldown` covers that sequence and turns further contacts away.
 */
#include "game/arena/pickups/arena_bonus_activator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace {
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kMarkerName = "COM";
}  // namespace

void ArenaBonusActivator::BonusFollower::OnPhysicsStep() {
    // Copies position and rotation but not scale. Once the target is gone the object is left at
    // its last pose.
    if (engine::Transform* target = Target.Get()) Place().SetPose(target->Position(), target->Rotation());
}

void ArenaBonusActivator::OnCreate() {
    if (!_triggerCollider) _triggerCollider = Owner().Get<engine::Collider>();
    engine::Collider* trigger = _triggerCollider.Get();
    if (!trigger) {
        engine::Log::Error("[BonuActivator] НА ОБЪЕКТЕ '" + Owner().name +
                           "' ОТСУТСТВУЕТ КОЛЛАЙДЕР! Пожалуйста, добавьте коллайдер и установите галочку IsTrigger.");
        return;
    }
    // OnTriggerEnter is how a touch reaches the pickup, so a solid collider is turned into a
    // trigger here.
    if (!trigger->IsTrigger()) {
        engine::Log::Warning("[BonuActivator] Коллайдер на '" + Owner().name +
                             "' не помечен как триггер. Исправляю...");
        trigger->SetTrigger(true);
    }
}

// Read before any shrinking, as the size to grow back to.
void ArenaBonusActivator::OnStart() { _initialScale = Place().LocalScale(); }

void ArenaBonusActivator::OnTriggerEnter(engine::Collider& other) {
    if (_isCooldown) return;
    engine::Object* player = nullptr;
    // The tag may sit on the touched collider's object or on the one that holds its rigid body, as
    // with a car whose colliders are child objects.
    if (other.Owner().tag == kPlayerTag)
        player = &other.Owner();
    else if (engine::RigidBody* body = other.AttachedBody(); body && body->Owner().tag == kPlayerTag)
        player = &body->Owner();
    if (player) ActivateBonusForPlayer(*player);
}

engine::Transform* ArenaBonusActivator::FindChildRecursive(engine::Transform& parent, std::string_view targetName) {
    for (engine::Object* child : parent.Children()) {
        if (child->name == targetName) return child;
        if (engine::Transform* found = FindChildRecursive(*child, targetName)) return found;
    }
    return nullptr;
}

engine::Transform& ArenaBonusActivator::FindCOM(engine::Object& player) {
    // Our car controller keeps no centre-of-mass marker of its own, so the named marker is the first choice.
    for (engine::Object* child : player.Children())
        if (child->name == kMarkerName) return *child;
    // A second pass, because the depth-first search alone could return a marker deep under an
    // early child ahead of one directly under the car.
    if (engine::Transform* found = FindChildRecursive(player, kMarkerName)) return *found;
    return player;
}

// The cooldown test lies with the caller: OnTriggerEnter makes it, and other callers can ask
// Cooldown().
void ArenaBonusActivator::ActivateBonusForPlayer(engine::Object& player) {
    if (!_bonusObject) {
        engine::Log::Warning("[BonuActivator] Объект бонуса не назначен в инспекторе!");
        return;
    }
    engine::Transform& anchor = FindCOM(player);
    engine::Object& bonus = engine::Instantiate(*_bonusObject, nullptr);
    bonus.SetPose(anchor.Position(), anchor.Rotation());
    if (_attachToParent) {
        bonus.SetParent(static_cast<engine::Object*>(&anchor), true);
    } else {
        bonus.Add<BonusFollower>([&](BonusFollower& follower) { follower.Target = &anchor; });
    }
    bonus.SetActive(true);
    _spawnedBonus = bonus;
    StartRoutine(CooldownRoutine());
}

engine::Routine ArenaBonusActivator::CooldownRoutine() {
    // Held until the pickup is back at full size, about 0.5 + 16 + 0.5 = 17 s with the defaults.
    // The bonus exists from before the shrink, so it lasts about 16.5 s.
    _isCooldown = true;
    co_await ScaleRoutine(engine::Vec3(0), _scaleDuration);
    // Hides the parts one by one; the owner itself stays active while this routine runs on it.
    SetState(false);
    co_await engine::Seconds(_deactivationTime);
    // The bonus may already be gone, for instance destroyed together with the car it was parented
    // to.
    if (engine::Object* bonus = _spawnedBonus.Get()) engine::Destroy(*bonus);
    _spawnedBonus = {};
    SetState(true);
    co_await ScaleRoutine(_initialScale, _scaleDuration);
    _isCooldown = false;
}

engine::Routine ArenaBonusActivator::ScaleRoutine(engine::Vec3 targetScale, float duration) {
    // Starts from the current scale, so the same routine serves for shrinking and for growing.
    const engine::Vec3 start = Place().LocalScale();
    float elapsed = 0;
    for (;;) {
        // Tested ahead of the division below, so a zero duration sets the target at once. It also
        // ends the run on the exact target. With 0.5 s and frames of 0.1 s, a shrink from 1 to 0
        // goes 0.8, 0.6 and so on.
        if (elapsed >= duration) {
            Place().SetLocalScale(targetScale);
            co_return;
        }
        elapsed += engine::Time::Delta();
        Place().SetLocalScale(start + (targetScale - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

void ArenaBonusActivator::SetState(bool active) {
    for (engine::MeshRenderer* drawn : Owner().GetAllInChildren<engine::MeshRenderer>(true)) drawn->SetEnabled(active);
    for (engine::LineRenderer* drawn : Owner().GetAllInChildren<engine::LineRenderer>(true)) drawn->SetEnabled(active);
    if (engine::Collider* trigger = _triggerCollider.Get()) trigger->SetEnabled(active);
    for (engine::Light* light : Owner().GetAllInChildren<engine::Light>(true)) light->SetEnabled(active);
    // Emitters keep their enabled flag: hiding clears `emitting`, and showing restarts them with
    // Play.
    for (engine::ParticleEmitter* emitter : Owner().GetAllInChildren<engine::ParticleEmitter>(true))
        if (active)
            emitter->Play();
        else
            emitter->emitting = false;
}
