#pragma once

namespace playtest {

/// The `traffic` report (the lane traffic's cars around the player's car) and the `traffic` step that stops or
/// restarts it.
void AddTrafficFields();

}  // namespace playtest
