#pragma once

namespace content {

/// The paint shop, scene "one paint": the current car in the showroom's lit lot under an orbit camera, with tabs for
/// decals, text decals, body paint and finish and the number plate, and a save that writes the current slot and
/// goes back to the map the player came from.
void RegisterPaintScene();

}  // namespace content
