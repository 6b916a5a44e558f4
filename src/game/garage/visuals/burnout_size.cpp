#include "game/garage/visuals/burnout_size.h"

#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {
constexpr float kMaxSize = 0.5f;      ///< metres: the largest puff behind a tyre
constexpr float kMinSize = 0.2f;      ///< metres: smaller slips make no smoke behind a tyre
constexpr float kCircleShare = 0.2f;  ///< the ring's puffs against the slip
constexpr float kMaxCircle = 0.08f;   ///< metres: the largest puff of the ring
constexpr float kMinCircle = 0.06f;   ///< metres: smaller ring puffs are not drawn
}  // namespace

float burnoutSize::DriftValue(float forwardSlip, float sidewaysSlip, bool circle) {
    float slip = std::abs(forwardSlip) + std::abs(sidewaysSlip);
    if (!std::isfinite(slip)) return 0;
    float size = circle ? std::min(slip * kCircleShare, kMaxCircle) : std::min(slip, kMaxSize);
    return size < (circle ? kMinCircle : kMinSize) ? 0 : size;
}

void burnoutSize::OnStart() {
    if (!particle) particle = Owner().Get<engine::ParticleEmitter>();
    if (!wc) wc = Owner().GetInParent<drive::CarWheel>();
    if (!wc && wheelIndex >= 0)
        if (drive::CarController* car = Owner().GetInParent<drive::CarController>();
            car && wheelIndex < static_cast<int>(car->wheels.size())) {
            wc = car->wheels[static_cast<size_t>(wheelIndex)];
            // The mount steers but does not spin, so the smoke keeps its aim.
            if (drive::CarWheel* wheel = wc.Get()) Owner().SetParent(&wheel->Owner(), true);
        }
    if (engine::ParticleEmitter* smoke = particle.Get()) smoke->emitting = false;
}

void burnoutSize::FollowLevelGrey() {
    const gameplayManager* driver = gameplayManager::instance.Get();
    if (!driver) return;
    gray = driver->curGray;
    if (gray == latestGray) return;
    startClr = {whiteColor.x * gray, whiteColor.y * gray, whiteColor.z * gray, 1};
    latestGray = gray;
}

void burnoutSize::OnFrame() {
    engine::ParticleEmitter* smoke = particle.Get();
    drive::CarWheel* wheel = wc.Get();
    if (!smoke) return;
    FollowLevelGrey();
    driftVal = 0;
    if (wheel && wheel->Grounded())
        driftVal = DriftValue(wheel->State().slipRatio, wheel->State().slipAngle, burnoutCircle);
    smoke->emitting = driftVal > 0;
    if (driftVal <= 0) return;
    smoke->startSize = engine::Random::Range(0.0f, driftVal);
    // The smoke's own transparency stays: only its colour follows the level.
    smoke->startColour = {startClr.x, startClr.y, startClr.z, smoke->startColour.w};
    smoke->Owner().SetPosition(wheel->State().contactPoint);
}
