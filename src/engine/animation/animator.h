#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays keyframed clips on the objects below it: one at a time, cross-fading from one to the next, at a speed.
/// It poses them in the frame step, so that IK in the late-frame step starts from the animated pose.
class Animator : public Component {
public:
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    float speed = 1;  ///< 1 plays clips in their own time; 0 holds them
    /// Runs on unscaled time (menus), else on scaled time (the driver slows with the game).
    bool unscaled = false;

    /// Starts the named clip from its beginning, at once; false when there is no such clip.
    bool Play(std::string_view clip);
    /// Blends from what plays now to the named clip over `seconds`.
    bool CrossFade(std::string_view clip, float seconds);
    /// The clip playing (or being faded to), or empty.
    std::string_view Current() const;
    /// Seconds into the current clip, in its own time.
    float CurrentTime() const;
    /// True while a cross-fade is under way.
    bool Fading() const { return fadeLength_ > 0 && fadeElapsed_ < fadeLength_; }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }

    /// Advances by `seconds` and poses the objects; the frame step does this.
    void Step(float seconds);

private:
    struct Playing {
        const AnimationClip* clip = nullptr;
        float elapsed = 0;
    };
    void OnFrame() override;
    const AnimationClip* Find(std::string_view name) const;
    float TimeOf(const Playing& playing) const;
    Transform* Bound(const std::string& path);

    Playing current_, previous_;
    float fadeLength_ = 0, fadeElapsed_ = 0;
    std::map<std::string, float, std::less<>> parameters_;
    std::map<std::string, Ref<Transform>, std::less<>> bound_;  ///< objects found by path, looked up once
};

}  // namespace engine
