#pragma once

namespace playtest {

/// The `special` report of a special car: the flying car's flight and wings, the tank's drive, turret, cannon and
/// belts; absent on other cars. The report's `physicsStep` beside it says at which step the car ran.
void AddSpecialFields();

}  // namespace playtest
