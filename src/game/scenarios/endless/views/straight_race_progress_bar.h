#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

/// A time bonus's mark on the road's progress bar: where along the bar it lies, and whether it has been picked up.
class TimeBonusView : public engine::Component {
public:
    engine::Ref<engine::Image> _image;
    engine::Vec4 _default{1, 1, 1, 1};
    engine::Vec4 _collected{0.35f, 0.35f, 0.35f, 0.6f};
    engine::Ref<engine::RectTransform> RectTransform;  ///< its own rectangle
    engine::Vec2 _minPosition{0};                      ///< anchored position at the road's start
    engine::Vec2 _maxPosition{0};                      ///< and at its finish

    void SetCollected(bool collected);
    void Initialize(engine::Vec2 min, engine::Vec2 max);
    /// Puts the mark at `progress` (0..1, clamped) of the way along the bar.
    void SetProgressPosition(float progress);
};

/// The HUD's bar of the way from the start to the finish: a car icon that moves along it, the filled part behind
/// it, and a mark for each time bonus on the road.
class StraightRaceProgressBar : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _car;  ///< the car icon
    engine::Vec2 _carMinPosition{0};
    engine::Vec2 _carMaxPosition{0};
    engine::Ref<engine::Image> _filler;         ///< a filled image: its fill is the way covered
    engine::Ref<TimeBonusView> _timeBonusView;  ///< the mark each bonus copies, kept hidden

    /// A new bonus mark at `progress` along the bar, not collected.
    TimeBonusView* CreateTimeBonus(float progress);
    void SetProgress(float progress);
    void Activate();
    void Deactivate();
};
