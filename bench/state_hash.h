#pragma once

#include <string>

#include "engine/math/hash.h"
#include "engine/physics/rigid_body.h"
#include "playtest/script.h"

namespace bench {

/// Adds a body's pose and speed to a state hash.
inline void AddBody(engine::Fnv1a& hash, const engine::RigidBody& body) {
    engine::Vec3 at = body.Position(), speed = body.Velocity();
    engine::Quat turn = body.Rotation();
    for (float v : {at.x, at.y, at.z, speed.x, speed.y, speed.z, turn.x, turn.y, turn.z, turn.w}) hash.AddBits(v);
}

/// The bodies' hash and, after a slash, the player's car's own (its pose and every node), as the report gives it.
inline std::string WithCarHash(const engine::Fnv1a& bodies, playtest::Runner& runner) {
    playtest::Json car = runner.Report("end")["car"];
    return std::to_string(bodies.value) + "/" + car.value("hash", std::string("none"));
}

}  // namespace bench
