#pragma once

#include <span>
#include <vector>

namespace engine {

/// Makes interleaved samples loop without a click: the last `fadeFrames` frames are blended into the first ones and
/// cut off, so the wrap from end to start continues the waveform. Returns the shortened samples.
std::vector<float> SeamlessLoop(std::span<const float> interleaved, int channels, int fadeFrames);

}  // namespace engine
