#pragma once

// Car and map changes over and over, to show that nothing piles up: objects and memory stay where they were once
// every car and map has been seen.

namespace playtest {

/// {"repeat_changes": {"cars": [ids], "carChanges": n, "maps": [scenes], "mapChanges": m, "objectsGrowth": k,
///  "rssGrowthMb": r}}: changes the car n times round the list, then the map m times round its list (spawn slot 0),
/// and fails when, back at the first car or map, the live object count has grown by more than k or the resident
/// memory by more than r MB since the first round was over. Prints the figures and the car changes' wall times.
void AddRepeatedChangeSteps();

}  // namespace playtest
