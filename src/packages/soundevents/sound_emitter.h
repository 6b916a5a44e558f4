#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "packages/soundevents/event_instance.h"

namespace soundevents {

/// Plays a sound event from where its object is. It keeps one instance, which follows the object every frame.
class SoundEmitter : public engine::Component {
public:
    std::string event;          ///< such as "event:/car/engine"
    bool playOnEnable = false;  ///< starts by itself when its object comes alive
    bool fadeOutOnDisable = true;

    /// Starts the event, making the instance first when there is none (or it was freed).
    void Play();
    void Stop(bool allowFadeOut = true);
    bool Playing() const;
    /// The current instance; empty before the first play.
    engine::Ref<EventInstance> Instance() const { return instance_; }

private:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Ref<EventInstance> instance_;
    engine::Vec3 lastPosition_{0};
};

}  // namespace soundevents
