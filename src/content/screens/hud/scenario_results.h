#pragma once

namespace engine {
class Object;
}

namespace content {

/// The results of a scenario level over the HUD, on a canvas of their own, so that they stay when a won or lost
/// level switches the HUD off: a "victory" and a "defeat" banner across the screen's middle, both hidden. Returns
/// the frame that holds them, itself hidden.
engine::Object& BuildScenarioResults();

}  // namespace content
