#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

class HealthController;

/// Gives its object a mark on the minimap while it is switched on, coloured by `HealthController`'s health.
class EntityToMinimapComponent : public engine::Component {
public:
    engine::Ref<::HealthController> HealthController;

    engine::Vec3 WorldPosition() const;
    engine::Vec3 EulerAngles() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};
