#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace drive {
class CarController;
}

/// A race's flying start: the player's car is sent off down the road at the first frame and again after every
/// respawn.
class HotStart : public engine::Component {
public:
    engine::Ref<drive::CarController> _car;  ///< the player's car
    float _startForce = 1000;                ///< m/s along the world's forward axis; each race sets its own

private:
    void OnCreate() override;
    void OnStart() override;
    void OnChangeCar(drive::CarController& car);
    void Push();
    engine::Routine PushAtEndOfFrame();
};
