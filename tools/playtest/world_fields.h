#pragma once

namespace playtest {

/// The `world` report: what the car has done to the deformable world (mud ruts, bent metal, fallen trees) and
/// whether it is in water; and the `respawnAt` step.
void AddWorldFields();

}  // namespace playtest
