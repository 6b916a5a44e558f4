#pragma once

namespace playtest {

/// Steps that compare where the car is with where it was (`mark`, `near`) and the `replay` report.
void AddReplaySteps();

}  // namespace playtest
