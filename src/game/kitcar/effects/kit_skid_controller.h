#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class WheelCollider;
}  // namespace engine
class KitCarController;

/// The growing strip of one wheel: vertex pairs across the tyre's track, with a flag per vertex that says no quad
/// starts there (where the tyre left the ground).
struct Skid {
    std::vector<engine::Vec3> verticies;
    std::vector<engine::Vec2> uvs;
    std::vector<engine::Vec4> colors;
    std::vector<uint32_t> tris;
    std::vector<bool> unconnecteds;
};

/// Lays one wheel's skid strip: a pair of points across the tyre every `length` metres it rolls on a ground that
/// takes marks, dark as the car's overall skid, broken where the tyre leaves the ground.
class KitSkidController : public engine::Component {
public:
    Skid sd;
    float width = 0.3f;    ///< m
    float length = 0.5f;   ///< m between two pairs
    float height = 0.02f;  ///< m above the ground
    int maxSection = 100;  ///< vertices kept
    std::shared_ptr<engine::Material> m;
    engine::Ref<KitCarController> mainScript;
    bool initializeComplate = false;
    engine::Ref<engine::WheelCollider> wc;
    std::shared_ptr<engine::Mesh> mf;
    engine::Ref<engine::MeshRenderer> mr;
    engine::Vec3 lastPointedPosition{0};

    /// Adds the pair at the wheel's contact `point` when it is far enough from the last one. False when it laid
    /// none.
    bool LayPair(engine::Vec3 point);
    /// Ends the strip's current piece: the next pair starts a new one.
    void BreakStrip();

private:
    void OnStart() override;
    void OnFrame() override;
    void WriteMesh();
};
