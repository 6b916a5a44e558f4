/*
 * Shoots, animates and hides the winch rope. DoGrapple fixes the end point, restarts the clocks
 * and enables the line; from then on each late frame moves this object to the car's tow point and
 * recomputes every point of the line. Whether the line renderer is enabled is the only record of
 * the rope being shown, so StopGrapple ends the drawing just by disabling it.
 */
#include "game/level/winch/grapple_effect.h"

#include <algorithm>
#include <glm/gtc/noise.hpp>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

namespace {
constexpr float kNoiseSeedPerSecond = 10;  ///< each shot reads the noise from a fresh place
}  // namespace

bool HookRay(engine::Vec3 origin, engine::Vec3 direction, float reach, engine::LayerMask mask,
             engine::RaycastHit& hit) {
    gameplayManager* driver = gameplayManager::instance.Get();
    const engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    // Taking the first foreign hit as the nearest relies on the hits being listed from near to
    // far.
    for (const engine::RaycastHit& each :
         engine::Physics::RaycastAll(origin, direction, reach, mask, engine::QueryTriggers::Ignore)) {
        const engine::Collider* collider = each.collider.Get();
        // Skips the car's own object and everything below it, so a ray that starts at or passes
        // through the car does not hook it. With no car loaded nothing is skipped.
        if (car && collider && (&collider->Owner() == car || collider->Owner().IsChildOf(*car))) continue;
        hit = each;
        return true;
    }
    return false;
}

void GrappleEffect::OnCreate() {
    if (!lineRenderer) lineRenderer = Owner().Get<engine::LineRenderer>();
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
}

bool GrappleEffect::Shown() const {
    const engine::LineRenderer* line = lineRenderer.Get();
    return line && line->Enabled();
}

void GrappleEffect::DoGrapple() {
    const engine::Transform& origin = Owner();
    engine::RaycastHit hit;
    if (!HookRay(origin.Position(), origin.Forward(), hookReach, mask, hit)) return;
    DoGrapple(hit.point);
}

void GrappleEffect::DoGrapple(engine::Vec3 hook) {
    // The two start out equal; SetGrapplePoint later moves only `grapplePoint`.
    point = grapplePoint = hook;
    scaledTimeOffset = spiralTimeOffset = 0;
    // A shot at 2 s reads the noise from 20, one at 2.5 s from 25.
    lastGrappleTime = static_cast<float>(engine::Time::Now()) * kNoiseSeedPerSecond;
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        // At least two points, because DrawRope divides by the count less one. All start on this
        // object, so the line has no length until it is first drawn.
        line->positions.assign(static_cast<size_t>(std::max(Segments, 2)), Owner().Position());
        line->SetEnabled(true);
    }
    OnHooked.Raise(hook);
    if (engine::Object* anchor = joint.Get()) {
        anchor->SetPosition(hook);
        // Without a parent the anchor stays at the hook instead of moving along with the object it
        // hung under.
        anchor->SetParent(nullptr);
        anchor->SetActive(true);
    }
}

void GrappleEffect::StopGrapple() {
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
    if (engine::Object* anchor = joint.Get()) anchor->SetActive(false);
}

void GrappleEffect::OnLateFrame() {
    // Comes before the drawing, which starts the rope at this object's position. It runs with the
    // rope hidden too, so the next shot leaves from the tow point.
    FollowCar();
    if (Shown()) DrawRope();
}

void GrappleEffect::FollowCar() {
    gameplayManager* driver = gameplayManager::instance.Get();
    const engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    if (car) Owner().SetPosition(car->TransformPoint(towPoint));
}

void GrappleEffect::DrawRope() {
    // Dereferenced without a check: OnLateFrame calls this only after Shown has found the line.
    engine::LineRenderer& line = *lineRenderer;
    const engine::Transform& origin = Owner();
    const engine::Vec3 start = origin.Position();
    const engine::Vec3 toHook = grapplePoint - start;
    const float dist = glm::length(toHook);
    const engine::Vec3 dir = engine::Normalised(toHook);

    // With the default Speed 3 and DistanceSpeed 2 the hook is reached at clock 0.5, about 0.17 s
    // after the shot. Progress is read before the clock advances, so the first frame draws it at
    // 0.
    const float progress = std::clamp(scaledTimeOffset * DistanceSpeed, 0.0f, 1.0f);
    const float delta = engine::Time::Delta();
    scaledTimeOffset += Speed * delta;
    // The wave stops travelling once the hook is reached, while the clock runs on for the noise
    // and the fading curves.
    if (progress < 1) spiralTimeOffset += Speed * SpiralSpeed * delta;
    const float reach = dist * progress;

    const size_t count = std::max<size_t>(line.positions.size(), 2);
    line.positions.resize(count);
    const engine::Vec3 up = origin.Up(), right = origin.Right();
    for (size_t i = 0; i < count; ++i) {
        // The last point sits on the hook once the line has reached it.
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const float s = reach * t;
        const float phase = s * Frequency - spiralTimeOffset;
        const float wave = Curve.Evaluate(phase);
        // The same curve read further along its phase. If it repeats every 1, the default 0.25 is
        // a quarter cycle, which turns the two waves into a spiral.
        const float sideWave = Curve.Evaluate(phase + HorizontalOffset);
        const float u = scaledTimeOffset - t * Scale + lastGrappleTime;
        // Scales the noise to about plus or minus Strength: a noise value of 0.4 becomes 0.7, then
        // 0.2, and with Strength 0.5 stays 0.2 m. The sideways line swaps the coordinates to get a
        // different course.
        const float noiseUp = Strength * 2 * (0.5f * (glm::perlin(engine::Vec2(0, u)) + 1) - 0.5f);
        const float noiseSide = Strength * 2 * (0.5f * (glm::perlin(engine::Vec2(u, 0)) + 1) - 0.5f);
        const float envelope = MagnitudeOverTime.Evaluate(scaledTimeOffset) * MagnitudeOverDistance.Evaluate(t);
        // Added along the world's up and outside the envelope, so with a positive Gravity the rope
        // hangs only where the product of the two curves is negative.
        const float sag = GravityOverDistance.Evaluate(t) * GravityOverTime.Evaluate(scaledTimeOffset) * Gravity;
        line.positions[i] = start + dir * s + up * ((wave * Magnitude.y + noiseUp) * envelope) +
                            right * ((sideWave * Magnitude.x + noiseSide) * envelope) + engine::kUp * sag;
    }
}
