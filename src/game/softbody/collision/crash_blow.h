#pragma once

#include "engine/math/vector.h"

/// One blow as the airbags judge it: the velocity changes of impacts that follow each other closely, added up. A
/// wall stops a car over a few collision ticks, each of them an impact; a rail or a kerb knocks it once, by a few
/// km/h, however fast the car goes along it. The airbags fire for the blow, not for the speed the car still has.
struct CrashBlow {
    engine::Vec3 change{0};    ///< m/s, the sum of the blow's impacts
    double lastImpact = -1e9;  ///< seconds of scaled time

    /// Adds an impact's velocity change at `now`; one that comes more than `gap` seconds after the last impact
    /// begins a new blow.
    void Add(engine::Vec3 impactChange, double now, float gap);
    /// How much the blow has changed the car's speed so far, km/h.
    float Kmh() const;
};
