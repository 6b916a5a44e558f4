#pragma once

// Skid marks kept in a ring of sections: the newest overwrites the oldest, and every section is one quad of a
// mesh allocated once. Other scripts lay marks with `AddSkidMark`.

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
}  // namespace engine

class Skids : public engine::Component {
public:
    std::shared_ptr<engine::Material> Material;
    int MaxSkidPartCount = 2048;
    float SkidWidth = 0.25f;          ///< m
    float OfsetFromHitPoint = 0.03f;  ///< m above the surface
    float Details = 0.25f;            ///< m: the least distance between two sections of a mark

    struct MarkSection {
        engine::Vec3 Pos{0};
        engine::Vec3 Normal{0};
        engine::Vec4 Tangent{0};
        engine::Vec3 Posl{0}, Posr{0};  ///< left and right edge
        uint8_t Intensity = 0;
        int LastIndex = -1;  ///< the section before, -1 for the first of a mark
    };

    /// Adds a section at `pos` and returns its index (pass it back as `lastIndex` for the next one), or `lastIndex`
    /// when `pos` is too close to it, or -1 for a negative intensity.
    int AddSkidMark(engine::Vec3 pos, engine::Vec3 normal, float intensity, int lastIndex, float MarkWidthRate = 1);
    void UpdateSkidmarksMesh();

    int markIndex = 0;
    std::vector<MarkSection> skidmarks;
    std::shared_ptr<engine::Mesh> marksMesh;
    engine::Ref<engine::MeshRenderer> mr;
    std::vector<engine::Vec3> vertices, normals;
    std::vector<engine::Vec4> tangents, colors;
    std::vector<engine::Vec2> uvs;
    std::vector<uint32_t> triangles;
    bool meshUpdated = false;
    bool haveSetBounds = false;

private:
    void OnStart() override;
    void OnLateFrame() override;
};
