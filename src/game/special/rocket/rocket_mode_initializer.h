#pragma once

namespace drive {
class CarController;
}
namespace engine {
class Object;
}

/// Makes a rocket car of every player car whose catalogue record carries the rocket flag: it adds the rocket's
/// parts to the car as it is loaded.
namespace RocketModeInitializer {
/// Once at start-up: listens to every car load and car change for good.
void Init();
void OnCarLoaded(drive::CarController& car);
/// Adds the rocket parts a car lacks, in the order they find each other, and maps its nozzles.
void AddRocketParts(engine::Object& car);
}  // namespace RocketModeInitializer
