/*
 * Bursts smoke at the bottom nozzles when the car lands. Each late frame looks for a grounded
 * wheel and, in the air, keeps the current fall speed; the first grounded frame after flight
 * judges the landing by it.
 */
#include "game/special/rocket/rocket_landing_smoke.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "game/special/rocket/nozzle_surface_smoke.h"
#include "game/special/rocket/rocket_nozzle_instance.h"
#include "packages/drive/car_wheel.h"

namespace {
constexpr float kLandingFallSpeed = 0.1f;  ///< m/s of fall that makes a touchdown a landing
}

void RocketLandingSmoke::OnCreate() {
    if (!_body) _body = Owner().Get<engine::RigidBody>();
    if (_wheels.empty())
        for (drive::CarWheel* wheel : Owner().GetAllInChildren<drive::CarWheel>(true)) _wheels.emplace_back(wheel);
    if (_effects.empty())
        for (RocketNozzleInstance* nozzle : Owner().GetAllInChildren<RocketNozzleInstance>(true))
            if (IsBottomNozzle(nozzle->location))
                if (NozzleSurfaceSmoke* smoke = nozzle->Owner().Get<NozzleSurfaceSmoke>()) _effects.emplace_back(smoke);
}

void RocketLandingSmoke::OnEnable() {
    // The first frame after enabling only records the state, so a car that appears on the ground
    // makes no smoke.
    _initialized = false;
    _fallSpeed = 0;
}

void RocketLandingSmoke::OnLateFrame() {
    engine::RigidBody* body = _body.Get();
    if (!body || _wheels.empty()) return;
    bool grounded = std::any_of(_wheels.begin(), _wheels.end(), [](auto& w) { return w && w->Grounded(); });
    if (grounded) {
        if (_initialized && !_wasGrounded && _fallSpeed > kLandingFallSpeed)
            for (auto& ref : _effects)
                if (NozzleSurfaceSmoke* smoke = ref.Get(); smoke && smoke->Running()) smoke->TriggerLandingBurst();
        _initialized = _wasGrounded = true;
        _fallSpeed = 0;
        return;
    }
    _initialized = true;
    _wasGrounded = false;
    // Kept from the last frame in the air, since contact may already have stopped the body: a
    // vertical velocity of -3 gives 3, and rising gives 0.
    _fallSpeed = std::max(0.0f, -body->Velocity().y);
}
