#pragma once

namespace content {

/// The two races against bots on the highway: the duel "EndlesRaceBot" (ten levels, stay ahead of one rival long
/// enough) and the pack race "EndlesRace2Bots" (25 levels, two to five bots to beat to a finish line), with their
/// bots, pictures and menu cards.
void RegisterRaceScenarios();

}  // namespace content
