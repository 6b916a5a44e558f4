#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

namespace tween {
class Sequence;
}

/// One star of the rating window, with its two animations: rising into place as the window opens, and a pulse when
/// the player's choice lights it. Both run in real time, so that they play over a paused game.
class RateUsStar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _self;  ///< the drawn star, which moves and scales inside its button
    engine::Ref<engine::Button> _toggle;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Graphic> _selected;       ///< the highlight
    engine::Vec2 _showPosition{0, -100};          ///< canvas units below its place that it rises from
    static constexpr float kShowSeconds = 0.3f;   ///< to rise, fade in and grow
    static constexpr float kPulseSeconds = 0.2f;  ///< each way of the pulse
    static constexpr float kPulseScale = 1.1f;

    /// Puts the star at its start (clear, shrunk to nothing and lowered) and returns the sequence that brings it into
    /// place; the caller places the sequence on its own timeline.
    tween::Sequence& PlayAnimation();
    /// Ends both running animations at their ends, then pulses once.
    void PlaySelectedAnimation();

private:
    void OnCreate() override;
    std::string ShowId() const;
    std::string SelectedId() const;

    engine::Vec2 _initialPosition{0};
};
