#pragma once

namespace drive {
class CarController;
}

/// Builds the rocket controls in code on a HUD that lacks the jump, wall-drive or auto-land control: a column of
/// buttons at the screen's right, with a boost button and the gas gauge beside them.
namespace RocketUiAutoSpawner {
/// Once at start-up: listens to every car load and car change for good.
void Init();
void OnCar(drive::CarController& car);
inline constexpr const char* kClusterName = "RocketButtonsCluster";
}  // namespace RocketUiAutoSpawner
