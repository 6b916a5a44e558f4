#pragma once

namespace playtest {

/// Steps that compare where the car is with where it was (`mark`, `near`, `away`), a tap on the world (`tap_at`),
/// and the `replay` and `winch` reports.
void AddReplaySteps();

}  // namespace playtest
