#pragma once

namespace content {

/// The endless road against the clock: the scenarios "EndlesCity" (a town avenue by day) and "EndlesRoadNight" (a
/// lamp-lit country road at night), their scenes under the same names and their cards in the main menu.
void RegisterEndlessScenarios();

}  // namespace content
