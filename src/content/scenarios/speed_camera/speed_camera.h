#pragma once

namespace content {

/// The speed-camera scenario: five levels on one drag strip, each asking for a faster pass of its camera (100 to
/// 280 km/h), then the finish; the acceleration table grows a row each level. Its scene and its menu card.
void RegisterSpeedCameraScenario();

}  // namespace content
