#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace drive {
class CarController;
}
namespace engine {
class Transform;
}
class EndlessRoadScenarioContentSwitcher;
class StraightRaceProgressBar;

/// Moves the HUD's progress bar with the car from the start to the level's finish, and takes it away once the
/// finish is passed; a level without a finish shows the endless sign instead.
class EndlessRoadProgressBar : public engine::Component {
public:
    engine::Ref<EndlessRoadScenarioContentSwitcher> contentSwitcher;
    engine::Ref<engine::Transform> _finish;
    float _distance = 100;  ///< m from the start to the finish
    engine::Ref<engine::Transform> _car;
    engine::Ref<StraightRaceProgressBar> _straightRaceProgressBar;
    engine::Vec3 _carStartPosition{0};
    engine::Vec3 _targetPosition{0};

    /// Call after the content switcher's `Initalize`: the level's distance, the car's start and the bar.
    void Initialize();

private:
    void OnCreate() override;
    void OnFrame() override;
    void CarChanged(drive::CarController& car);

    bool _passedFinish = false;
};
