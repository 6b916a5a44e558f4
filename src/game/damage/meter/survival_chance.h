#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

/// The survival meter: a target of 0..100 that the soft body computes from the parts' health and the wheels still
/// on, and a shown value that follows it smoothly. Every change of the target is announced.
class survivalChance : public engine::Component {
public:
    static inline engine::Event<float> OnChangeSurvavialChance;

    float dampChance = 0.2f;  ///< seconds of smoothing of the shown value
    bool enableOnStart = false;
    float curChance = 0;  ///< the target, 0..100
    float chanceF = 0;    ///< the shown value, smoothed
    int chance = 100;     ///< the shown value as a whole number
    float refChance = 0;  ///< per second: the smoothing's own velocity

    void SetCurrentChance(float value);
    /// The target the soft body reckons from its parts and wheels, less what hazards have taken since the repair.
    void SetFromBody(float fromBody);
    /// A hazard takes `amount` points now and keeps them taken until the repair.
    void LoseToHazard(float amount);
    float HazardLoss() const { return hazardLoss_; }
    void repair();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    float hazardLoss_ = 0;  ///< points taken by hazards since the repair
};
