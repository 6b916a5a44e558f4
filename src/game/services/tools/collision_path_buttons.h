#pragma once

// The developer's switches between the soft body's collision paths, beside the node view's button: the octree push
// (`useLightoCollision`) and its compute kernel (`useGPUComputing`). Each flip returns whether the switch is now
// on, for the control to show; without a collision manager nothing flips and the answer is false.

namespace btnCollisionType {
bool Click();
}  // namespace btnCollisionType

namespace fixedTickRateBtn {
/// The compute switch when `gpu` is set, else the octree switch.
bool Click(bool gpu);
}  // namespace fixedTickRateBtn
