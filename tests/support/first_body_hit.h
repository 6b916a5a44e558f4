#pragma once

#include "engine/physics/contact.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace testing_support {

/// Notes, at a car's first contact with another body (the road is none), whether its wheels were working at every
/// step then.
class FirstBodyHit : public engine::Component {
public:
    bool hit = false;
    bool everyStepAtHit = false;

private:
    void OnContactEnter(const engine::Contact& contact) override {
        if (hit || !contact.body) return;
        hit = true;
        everyStepAtHit = true;
        for (engine::WheelCollider* wheel : Owner().GetAllInChildren<engine::WheelCollider>())
            everyStepAtHit = everyStepAtHit && wheel->WorkEvery() == 1;
    }
};

}  // namespace testing_support
