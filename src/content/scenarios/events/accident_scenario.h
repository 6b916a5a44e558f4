#pragma once

namespace content::events {

/// "AccidentScenario": a city avenue where crazy drivers come the wrong way down the player's lanes and shoot out
/// of the side streets; ten levels, each a longer run to its finish gate against the clock.
void RegisterAccidentScenario();

}  // namespace content::events
