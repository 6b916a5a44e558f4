#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/voice.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace soundevents {

struct EventDescription;

enum class PlaybackState {
    Stopped,   ///< not started, ended, or stopped
    Starting,  ///< started this frame
    Playing,
    Stopping,  ///< fading out after a stop
};

/// One playing (or ready) copy of a sound event. Made by `SoundEvents::Create`, held as an `engine::Ref`: it lives
/// until it is released and has stopped, and a released one-shot frees itself when its sound ends.
class EventInstance : public engine::Tracked {
public:
    void Start();
    /// With `allowFadeOut` it fades over the event's fade-out time, otherwise it stops at once.
    void Stop(bool allowFadeOut = true);
    PlaybackState State() const { return state_; }
    bool Playing() const { return state_ == PlaybackState::Starting || state_ == PlaybackState::Playing; }

    /// Linear loudness on top of the event's own.
    void SetVolume(float volume) { volume_ = volume; }
    float Volume() const { return volume_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    void SetParameter(std::string_view name, float value);
    /// The instance's value, else the global one, else the event's default, else 0.
    float Parameter(std::string_view name) const;
    void Set3D(engine::Vec3 position, engine::Vec3 velocity = engine::Vec3(0));
    engine::Vec3 Position() const { return voice_.position; }

    /// Frees it once it has stopped; a released instance cannot be started again.
    void Release() { released_ = true; }
    bool Released() const { return released_; }
    const EventDescription& Description() const { return *description_; }

    /// Advances fades and curves by `seconds` and hands the result to the mixer; the sound-event system calls it.
    void Update(float seconds);

    explicit EventInstance(std::shared_ptr<const EventDescription> description);

private:
    void ApplyToVoice();

    std::shared_ptr<const EventDescription> description_;
    engine::Voice voice_;
    std::map<std::string, float, std::less<>> parameters_;
    PlaybackState state_ = PlaybackState::Stopped;
    float volume_ = 1;
    float pitch_ = 1;
    float fade_ = 1;      ///< 0..1, the fade in or out under way
    float fadeRate_ = 0;  ///< per second; negative while fading out
    bool released_ = false;
};

}  // namespace soundevents
