#pragma once

namespace playtest {

/// The `services` report: the ad on screen, whether the game is muted, the banner strip, the testers' overlay, and
/// what the analytics and crash-report files hold (lines, bytes, events by name with the fields of the last one).
void AddServicesFields();

}  // namespace playtest
