/*
 * Samples keyframed poses at a moment within a clip, and turns elapsed playing time into such a
 * moment.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec3 Blend(Vec3 a, Vec3 b, float t) { return glm::mix(a, b, t); }
Quat Blend(Quat a, Quat b, float t) { return glm::slerp(a, b, t); }

template <class T>
std::optional<T> SampleKeys(const std::vector<Key<T>>& keys, float time) {
    if (keys.empty()) return std::nullopt;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Keys must be sorted by time. The checks above leave the time strictly between the first and
    // last key, so both neighbours exist; of keys sharing a time, the last becomes the earlier
    // neighbour.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<T>& key) { return t < key.time; });
    auto before = after - 1;
    float span = after->time - before->time;
    float t = span > 0 ? (time - before->time) / span : 1;
    return Blend(before->value, after->value, t);
}

}  // namespace

TrackPose AnimationClip::Sample(const Track& track, float time) const {
    return {SampleKeys(track.position, time), SampleKeys(track.rotation, time), SampleKeys(track.scale, time)};
}

float AnimationClip::ClipTime(float elapsed) const {
    if (!std::isfinite(elapsed) || length <= 0) return 0;
    if (!loop) return std::clamp(elapsed, 0.0f, length);
    // The remainder keeps its sign: -0.5 s in a 2 s loop stays -0.5 and is then moved to 1.5.
    float wrapped = std::fmod(elapsed, length);
    return wrapped < 0 ? wrapped + length : wrapped;
}

}  // namespace engine
