#pragma once

#include <vector>

/// The arithmetic of playing samples back by time, over plain sample times (seconds, growing with the index).
namespace replay {

/// The first index from `from` upward whose time is at or after `time`; the sample count when none is. It never
/// looks back, so a playback that has passed a sample does not return to it.
int FindSampleAtOrAfter(const std::vector<float>& times, float time, int from);

/// Where `time` lies between a sample at `previous` and one at `next`: 0 at `previous`, 1 at `next`, beyond either
/// outside them; 0 when the two are the same moment, as a division by their difference would mean nothing.
float InterpolationFactor(float time, float previous, float next);

}  // namespace replay
