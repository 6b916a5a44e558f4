#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

template <class T>
struct Key {
    float time;  ///< seconds into the clip
    T value;
};

/// The keyframed local pose of one object below the animated root, found by its path of names ("arm/hand").
struct Track {
    std::string path;  ///< empty: the animated object itself
    std::vector<Key<Vec3>> position;
    std::vector<Key<Quat>> rotation;
    std::vector<Key<Vec3>> scale;
};

/// A local pose sampled from a track; a channel without keys stays as it is.
struct TrackPose {
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    std::optional<Vec3> scale;
};

/// A short keyframed animation: a door swinging, a wiper sweeping, a driver's hand opening. Keys are interpolated
/// linearly (rotations along the shortest arc); before the first key and after the last the end values hold.
struct AnimationClip {
    std::string name;
    float length = 1;  ///< seconds
    bool loop = false;
    std::vector<Track> tracks;
    /// When set, the clip does not play by itself: this animator parameter (-1..1) picks the moment, from its start
    /// to its end. A steering pose is such a clip, driven by "Steering".
    std::string timeParameter;

    TrackPose Sample(const Track& track, float time) const;
    /// The clip's own time for `elapsed` seconds of playing: wrapped when it loops, held at the end otherwise.
    float ClipTime(float elapsed) const;
};

}  // namespace engine
