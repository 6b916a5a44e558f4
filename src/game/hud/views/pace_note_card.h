#pragma once

#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
}

/// The card a co-driver's call shows on the screen: it pops in, stays while the call is fresh, fades and goes. A
/// newer card takes its place: the older one fades out at once.
class paceNoteCard : public engine::Component {
public:
    static inline engine::Ref<paceNoteCard> newest;

    float showSeconds = 2.2f;  ///< real seconds at full strength
    float fadeSeconds = 0.4f;  ///< real seconds to fade in, and again to fade out
    engine::Ref<engine::CanvasGroup> group;

    /// The card's strength `elapsed` real seconds after it appeared: 0..1.
    float AlphaAt(float elapsed) const;

private:
    void OnStart() override;
    void OnFrame() override;

    float elapsed_ = 0;
};
