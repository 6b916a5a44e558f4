#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "packages/soundevents/event_instance.h"

/// Plays one event as a one-shot from where its object is and says when it has finished; a second play replaces
/// the first, so only the last one reports.
class AudioChecker : public engine::Component {
public:
    engine::Event<> OnComplete;
    std::string soundEventPath;
    engine::Ref<soundevents::EventInstance> eventInstance;

    void Play();

private:
    void OnFrame() override;
};
