#pragma once

namespace content {

/// "one city": an island of city blocks between a canal and the sea, with crossings, kerbs and street furniture,
/// a ramped car park to jump from, bridges over the canal and a tunnel under a building.
void RegisterCity();

}  // namespace content
