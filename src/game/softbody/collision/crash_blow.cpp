/*
 * Sums impacts as vectors, so opposite knocks cancel, and starts afresh after a long enough pause.
 */
#include "game/softbody/collision/crash_blow.h"

#include "engine/math/units.h"

void CrashBlow::Add(engine::Vec3 impactChange, double now, float gap) {
    if (now - lastImpact > gap) change = engine::Vec3(0);
    change += impactChange;
    lastImpact = now;
}

float CrashBlow::Kmh() const { return glm::length(change) * engine::kKmhPerMetrePerSecond; }
