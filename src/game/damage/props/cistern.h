#pragma once

#include "engine/scene/component.h"
#include "game/damage/repairable.h"

namespace drive {
class CarController;
}
namespace engine {
class Object;
}
class ObjectDeformation;

/// A fuel cistern by the road: hit harder than 5 m/s it goes up in flames (its explosion object switches on), and a
/// respawn, a car change or the car's whole repair stands it there whole again.
class Cistern : public Repairable {
public:
    engine::Ref<ObjectDeformation> _objectDeformation;
    engine::Ref<engine::Object> _explosion;

    RepairStep StepOfRepair() const override { return RepairStep::metalProps; }
    void repair() override { Restore(); }

private:
    void OnCreate() override;
    void OnStart() override { JoinRepair(); }
    void Damaged(float magnitude);
    void Restore();
    void CarChanged(drive::CarController&) { Restore(); }
};
