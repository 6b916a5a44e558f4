/*
 * Starts the gantry's countdown when the player's car enters, then disarms so its other colliders
 * cannot restart it; the car reset event arms it again.
 */
#include "game/world/labels/start_line.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/world/labels/start_lights_rally.h"

void startLine::OnTriggerEnter(engine::Collider& other) {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::RigidBody* body = level ? level->CarBody() : nullptr;
    startLightsRally* gantry = lights.Get();
    // Checked before disarming, so another object's entry does not use up the start.
    if (!armed_ || !body || !gantry || !other.Owner().IsChildOf(body->Owner())) return;
    armed_ = false;
    gantry->startCounter();
}
void startLine::OnCreate() { Listen(resetButton::OnResetCarDelayEvent, &startLine::Rearm); }
