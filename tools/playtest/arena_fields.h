#pragma once

namespace playtest {

/// The `arena` report (the match's mode and state, its tally, its clock and whether the result panel is up) and the
/// `wreck` step that takes a bot of the match's health away as the player's car's blow; the `hazards` report of
/// rocks, barrels and pickups with the `meteor` step that drops a rock on the car; the `arenaLevel` report of an
/// arena scenario level.
void AddArenaFields();

}  // namespace playtest
