#pragma once

namespace content {

/// "one deformers scenario": an obstacle course high over a valley, through presses, hammers, rollers and sweepers.
void RegisterDeformers();

}  // namespace content
