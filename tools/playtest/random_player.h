#pragma once

// A seeded random player: it plays the real game through its keys, its visible controls and the app's pauses, for as
// long as a script asks, and fails at the first error line the game logs.

namespace playtest {

/// {"random_player": {"seed": n, "minutes": m, "every": s}}: plays for m simulated minutes (default 1), printing a
/// report line every s simulated seconds (default 60) and a summary at the end. The seed defaults to the script's.
/// {"change_map": {"scene": name, "slot": n}}: what a spawn button does, then runs until that map is shown.
void AddRandomPlayerSteps();

}  // namespace playtest
