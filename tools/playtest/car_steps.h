#pragma once

namespace playtest {

/// The steps and report fields about the player's car: launch, block, pole, place, and the `car` report.
void AddCarSteps();

}  // namespace playtest
