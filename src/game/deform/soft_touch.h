#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

/// Gathers pressure on a tyre's vertices: every pressure point pushes the vertices within reach away from it, into
/// a velocity per vertex. At its first frame it leaves the car, so in play nothing reaches it; `applyPressure` and
/// contacts feed it where a scene keeps it.
class softTouch : public engine::Component {
public:
    float bounceSpeed = 0;
    float fallForce = 1;  ///< pressure of one contact
    float stiffness = 0;
    engine::Ref<engine::MeshRenderer> meshFilter;
    float minDist = 0.01f;    ///< squared metres: reach of a pressure point
    float normalDist = 0.1f;  ///< metres: a pressure point's offset along the contact normal
    engine::Ref<engine::Transform> sensorTransform;
    float damp = 0;

    // Run-time state.
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vec3> initialVertices, currentVertices, vertexVelocities;
    engine::Vec3 posi{0};  ///< the last pressure point, world
    engine::Vec3 refDamp{0};

    void applyPressure(engine::Vec3 position, engine::Vec3 normal);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnContactStay(const engine::Contact& contact) override;
    void Press(engine::Vec3 point, float pressure);
};

/// A second tyre sensor that was never given behaviour; it only marks where one sits.
class softTouch2 : public engine::Component {};

/// A world deformer that was never given behaviour; it only marks where one sits.
class worldDeformer : public engine::Component {};
