#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "framework/localisation/lang_toggle.h"

namespace framework {

/// A language list that slides out from under its button and back, turning an arrow as it goes; opening it scrolls
/// the list to the current language.
class SlidingPanel : public engine::Component {
public:
    bool default_hidden = true;
    bool sliderShown = false;
    bool isMoving = false;
    engine::Ref<engine::RectTransform> Slider;   ///< this panel, taken at creation
    engine::Ref<engine::RectTransform> Rotator;  ///< turned between 0° and 180° (an arrow), when set
    engine::Ref<engine::ScrollView> scroller;    ///< found among the children when not set
    engine::Vec2 slide_direction{0, -1};         ///< the open offset, in panel widths and heights
    float sliderDeuration = 0.5f;                ///< seconds of one slide
    std::vector<engine::Ref<LangToggle>> children;

    /// Opens a closed list and closes an open one, from wherever it stands now.
    void ShowMenu();
    /// Scrolls the list to `pos`, 0 the first entry and 1 the last.
    void ScrollToActive(float pos);
    /// Where entry `index` lies in the list, 0..1.
    float GetScrollPos(int index) const;
    /// Where the panel stands open or closed, in its parent.
    engine::Vec2 GetSlidingTarget(bool show) const;
    /// The arrow's turn now, in degrees.
    float RotatorAngle() const { return rotatorAngle_; }

protected:
    /// Collects the entries and puts the panel in its start state; runs when the panel is first shown.
    virtual void Init();

private:
    void OnCreate() override;
    void OnEnable() override;
    void SetRotatorAngle(float degrees);

    bool initialised_ = false;
    float rotatorAngle_ = 0;
};

}  // namespace framework
