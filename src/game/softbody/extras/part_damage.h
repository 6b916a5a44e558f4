#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
struct Contact;
}  // namespace engine

/// Dents one part without nodes: a collision pushes the collider's vertices near each contact point in along the
/// impact, and on request the whole drawn mesh crumples by a fixed depth in a wavy pattern.
class partDamage : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> filter;
    engine::Ref<engine::MeshCollider> collid;
    float damageMultiplier = 1;         ///< scale of the whole-mesh crumple
    float preDamage = -0.05f;           ///< metres: base depth of the whole-mesh crumple
    float damageRadiusWhole = 1;        ///< metres
    float maxDamageWhole = -0.05f;      ///< metres: the depth of the last crumple
    float randomizeVertices = 1;        ///< weight of the per-vertex wave
    engine::Vec3 axisDamage{1, 12, 5};  ///< the wave's frequencies
    std::vector<engine::Vec3> originalVertices;
    std::vector<engine::Vec3> vertices;     ///< the collider's shape, dented by collisions
    std::vector<engine::Vec3> newVertices;  ///< what `assignMeshVertices` draws
    engine::Vec3 colisPoint{0};             ///< the crumple's centre, from the part's position
    float cos = 0;                          ///< scale of the crumple's directed term
    engine::Vec3 localVector{0};            ///< direction of the crumple's directed term
    float maxCollisionVelocity = 30;        ///< m/s
    float multiplierMagnitude = 1;          ///< dent length per clamped speed, relative to the clamp; -0.5 once active

    void deform(const engine::Contact& collision);
    void clickWholeDamage();
    void updateOriginal() { originalVertices = vertices; }
    void assignMeshVertices();
    void assignModel();
    /// Maps `value` coordinate by coordinate from the magnitude range [f1, t1] along its own direction to [f2, t2].
    static engine::Vec3 RemapVector3(engine::Vec3 value, float fromMagnitude1, float toMagnitude1, float fromMagnitude2,
                                     float toMagnitude2);

private:
    void OnCreate() override;
    void OnStart() override;
};
