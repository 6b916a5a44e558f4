/*
 * Swaps a whole pane for loose shards when a collider of the player's car enters the trigger, and
 * undoes the swap on the delayed reset event. The start records each shard's local pose, the burst
 * builds a velocity for each shard from the car's own, and the restore writes the recorded poses
 * back. `burst_` links the two halves: the first entry sets it and only the restore clears it.
 */
#include "game/world/props/glass_effect.h"

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/audio/car_audio_controller.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/world/player_car_overlap.h"

namespace {
constexpr float kCarriedShare = 0.6f;  ///< of the car's velocity the shards fly off with
constexpr float kSpreadSpeed = 2;      ///< m/s of scatter on top, every way but down
constexpr float kTumble = 8;           ///< rad/s at most about each axis
}  // namespace

void GlassEffect::OnCreate() { Listen(resetButton::OnResetCarDelayEvent, &GlassEffect::Restore); }

void GlassEffect::OnStart() {
    if (!glassEffect) return;
    for (engine::RigidBody* body : glassEffect->GetAllInChildren<engine::RigidBody>(true))
        shards_.push_back({body, body->Owner().LocalPosition(), body->Owner().LocalRotation()});
}

void GlassEffect::OnTriggerEnter(engine::Collider& other) {
    // Further colliders of the same car find `burst_` set and change nothing, so the shards are
    // thrown once and the sound is asked for once.
    if (burst_ || !PlayerCarOverlap::OfPlayerCar(other)) return;
    burst_ = true;
    if (pane) pane->SetActive(false);
    if (glassEffect) glassEffect->SetActive(true);
    Scatter();
    if (carAudioController* audio = carAudioController::instance.Get()) audio->PlayGlassSound();
}

void GlassEffect::Scatter() {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::RigidBody* car = level ? level->CarBody() : nullptr;
    // Without a level or a car body the carried part is zero and the shards only scatter. A car at
    // 20 m/s gives them 12 m/s, plus up to 2 m/s on each axis.
    engine::Vec3 carried = car ? car->Velocity() * kCarriedShare : engine::Vec3(0);
    for (ShardPose& shard : shards_)
        if (engine::RigidBody* body = shard.body.Get()) {
            engine::Vec3 spread{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(0.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f)};
            body->SetVelocity(carried + spread * kSpreadSpeed);
            body->SetAngularVelocity(engine::Vec3(engine::Random::Range(-kTumble, kTumble),
                                                  engine::Random::Range(-kTumble, kTumble),
                                                  engine::Random::Range(-kTumble, kTumble)));
        }
}

void GlassEffect::Restore() {
    burst_ = false;
    if (pane) pane->SetActive(true);
    if (glassEffect) glassEffect->SetActive(false);
    for (ShardPose& shard : shards_) {
        engine::RigidBody* body = shard.body.Get();
        if (!body) continue;
        body->Owner().SetLocalPose(shard.position, shard.rotation);
        // The speeds of the last flight are cleared so that a shard does not drift out of the
        // place it was just put back in.
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
    }
}
