#pragma once

#include <string>

#include "engine/math/vector.h"

// A scenario's marker on an open map: a glowing ring on the ground under a column of light, the scenario's icon
// turning over it. Driving in slows the game and offers the run on the HUD's card.
namespace content::scenarios {

/// The marker of the scenario named `scenarioName` (its menu card's, variant G included), standing on the ground at
/// `at`. A scenario without a card gets no marker, with a log line.
void MarkerAt(engine::Vec3 at, const std::string& scenarioName);

}  // namespace content::scenarios
