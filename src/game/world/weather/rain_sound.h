#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace soundevents {
class EventInstance;
}

/// The rain as the driver hears it: as loud as the car is wet (so it dies away in a tunnel and comes back outside),
/// and harder the wetter the weather.
class rainSound : public engine::Component {
public:
    static constexpr float kAudibleWetness = 0.001f;  ///< below this the rain is stopped, not just quiet

    std::string event;  ///< the looping rain sound

    /// The rain playing now, or nullptr.
    soundevents::EventInstance* Playing() const;

private:
    void OnFrame() override;
    void OnDisable() override;

    engine::Ref<soundevents::EventInstance> rain_;
};
