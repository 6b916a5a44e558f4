#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

/// Puts the centre of mass of the body on its object where a marker child stands, so that a bot car sits low.
class CenterOfMassSetter : public engine::Component {
public:
    engine::Ref<engine::Transform> _centerOfMass;

private:
    void OnCreate() override;
};
