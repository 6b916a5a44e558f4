/*
 * Plays clips by name and writes their blended poses to the local transforms of the owner and the
 * objects below it. Play and CrossFade choose the clips and reset the clocks; the objects move in
 * Step, which OnFrame calls with scaled or unscaled time. Step advances the clocks, turns them
 * into clip times through TimeOf and gets each track's object from Bound. Two clips count at most:
 * `current_`, and `previous_` while a fade runs.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/object.h"

namespace engine {

// The result is borrowed: the clip must stay alive while `current_` or `previous_` points at it.
// Of two clips with one name, the first wins.
const AnimationClip* Animator::Find(std::string_view name) const {
    for (const auto& clip : clips)
        if (clip && clip->name == name) return clip.get();
    return nullptr;
}

bool Animator::Play(std::string_view name) {
    const AnimationClip* clip = Find(name);
    if (!clip) return false;
    current_ = {clip, 0};
    previous_ = {};
    fadeLength_ = fadeElapsed_ = 0;
    return true;
}

bool Animator::CrossFade(std::string_view name, float seconds) {
    const AnimationClip* clip = Find(name);
    if (!clip) return false;
    // Written so that NaN also starts the clip at once. `fadeLength_` is therefore above zero
    // whenever `previous_` holds a clip, and Step can divide by it.
    if (!current_.clip || !(seconds > 0)) return Play(name);
    previous_ = current_;
    current_ = {clip, 0};
    fadeLength_ = seconds;
    fadeElapsed_ = 0;
    return true;
}

std::string_view Animator::Current() const { return current_.clip ? std::string_view(current_.clip->name) : ""; }
float Animator::CurrentTime() const { return TimeOf(current_); }

void Animator::SetFloat(std::string_view name, float value) {
    auto found = parameters_.find(name);
    if (found != parameters_.end())
        found->second = value;
    else
        parameters_.emplace(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
    auto found = parameters_.find(name);
    return found == parameters_.end() ? 0.0f : found->second;
}

float Animator::TimeOf(const Playing& playing) const {
    const AnimationClip* clip = playing.clip;
    if (!clip) return 0;
    if (!clip->timeParameter.empty()) {
        // The parameter replaces the clock: 0.5 on a 2-second clip gives (0.5 + 1) / 2 * 2 = 1.5
        // seconds.
        float driven = std::clamp(GetFloat(clip->timeParameter), -1.0f, 1.0f);
        return (driven + 1) / 2 * clip->length;
    }
    return clip->ClipTime(playing.elapsed);
}

Transform* Animator::Bound(const std::string& path) {
    auto found = bound_.find(path);
    // An empty reference is searched for again, so a path that failed earlier is found once its
    // object exists.
    if (found != bound_.end() && found->second) return found->second.Get();
    Transform* transform = path.empty() ? static_cast<Transform*>(&Owner()) : Owner().Find(path);
    bound_[path] = transform;
    return transform;
}

void Animator::OnFrame() { Step(unscaled ? Time::UnscaledDelta() : Time::Delta()); }

void Animator::Step(float seconds) {
    if (!current_.clip) return;
    float advance = std::isfinite(seconds * speed) ? seconds * speed : 0;
    current_.elapsed += advance;
    float blend = 1;  // of the current clip against the previous one
    if (previous_.clip) {
        previous_.elapsed += advance;
        // The absolute value keeps the fade going forward when a negative speed runs the clips
        // backwards.
        fadeElapsed_ += std::abs(advance);
        blend = std::clamp(fadeElapsed_ / fadeLength_, 0.0f, 1.0f);
        if (blend >= 1) previous_ = {};
    }
    float now = TimeOf(current_);
    float before = TimeOf(previous_);
    for (const Track& track : current_.clip->tracks) {
        Transform* transform = Bound(track.path);
        if (!transform) continue;
        TrackPose pose = current_.clip->Sample(track, now);
        TrackPose old;
        if (previous_.clip)
            for (const Track& other : previous_.clip->tracks)
                if (other.path == track.path) old = previous_.clip->Sample(other, before);
        // A channel the old clip does not move fades in from where the object stands.
        Vec3 position = old.position.value_or(transform->LocalPosition());
        Quat rotation = old.rotation.value_or(transform->LocalRotation());
        Vec3 scale = old.scale.value_or(transform->LocalScale());
        if (pose.position) transform->SetLocalPosition(glm::mix(position, *pose.position, blend));
        if (pose.rotation) transform->SetLocalRotation(glm::slerp(rotation, *pose.rotation, blend));
        if (pose.scale) transform->SetLocalScale(glm::mix(scale, *pose.scale, blend));
    }
}

}  // namespace engine
