#pragma once

namespace content::events {

/// "Michigan OffRoad": a forest trail over Michigan's hills, gravel and mud, with jumps and rocks that the event puts
/// in the way; ten stages along it, each from its own start to its own finish against the clock.
void RegisterOffRoadScenario();

}  // namespace content::events
