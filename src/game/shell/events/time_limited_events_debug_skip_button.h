#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
}
class TimeLimitedEventsWindow;

/// A development build's button on the events window that ends the running event at once, so the next one opens.
class TimeLimitedEventsDebugSkipButton : public engine::Component {
public:
    engine::Ref<engine::Button> _skipButton;
    engine::Ref<TimeLimitedEventsWindow> _timeLimitedEventsWindow;

    /// Whether this build shows the button; a release build does not.
    static inline bool visibleInThisBuild =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    /// Ends the running event and shows the window's cards anew; false when nothing was skipped.
    bool Skip();

private:
    void OnCreate() override;
    void OnEnable() override;
    void ApplyVisibility();
};
