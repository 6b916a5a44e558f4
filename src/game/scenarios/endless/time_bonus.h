#pragma once

#include "engine/scene/component.h"

class TimeBonusView;

/// A pick-up on the road that adds seconds to the clock: the player's car driving through it takes it, and its
/// mark on the progress bar shows it taken until the level restarts.
class TimeBonus : public engine::Component {
public:
    float _addTime = 10;                        ///< s added to the clock
    engine::Ref<TimeBonusView> _timeBonusView;  ///< its mark, when it has one

    void Initialize(TimeBonusView* view);
    /// Back on the road, its mark not taken.
    void Reload();

private:
    void OnTriggerEnter(engine::Collider& other) override;
};
