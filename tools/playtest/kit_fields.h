#pragma once

namespace playtest {

/// The `kit` report (the kit car of the scene: speed, gear, rpm, pedals, skid and its traces) and the `kitUntil`
/// step that drives on until the kit car reaches a speed.
void AddKitFields();

}  // namespace playtest
