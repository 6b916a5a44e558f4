#pragma once

namespace content::events {

/// The time-limited events' pictures, their window's card, and the scenes the events run.
void RegisterEvents();

}  // namespace content::events
