#pragma once

// The pictures of the events' cards and prestart screens, painted by the game: each event a poster of its own, and a
// dimmed grey copy for while it is closed.

namespace content::events {

inline constexpr const char* kCrazyDriverPicture = "Events/crazy driver";
inline constexpr const char* kCrazyDriverClosedPicture = "Events/crazy driver closed";
inline constexpr const char* kOffRoadPicture = "Events/off-road";
inline constexpr const char* kOffRoadClosedPicture = "Events/off-road closed";

void RegisterEventPictures();

}  // namespace content::events
