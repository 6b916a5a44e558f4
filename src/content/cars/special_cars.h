#pragma once

namespace engine {
class Object;
}

namespace content {

struct CarDescription;
struct CatalogueRecord;

/// What turns a catalogue car into its special form, by the record's `reserved` kind: the flying car's flight and
/// wings, the tank's drive, turret, cannon and track belts. Other cars are left as they are.
void AddSpecialGear(const CatalogueRecord& record, engine::Object& root);

/// The flying car's flight on a built driving car, with two wings on door hinges at its sills.
void AddFlyingCarGear(const CarDescription& car, engine::Object& root);
/// The tank's drive, road wheels, turret, cannon and two belts on a built driving car.
void AddTankGear(const CarDescription& car, engine::Object& root);

}  // namespace content
