#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
class MeshCollider;
class Object;
}  // namespace engine

/// One air-flow line over the car: a row of vertical rays along this object's forward direction, each meeting the
/// car's skin, so that the line follows its profile from the nose over the roof and down behind. The line is
/// coloured by how sharply the skin turns between its key points and its texture scrolls like moving air.
class aeroDynamicShower : public engine::Component {
public:
    /// The seven colour keys of a line sit on points 0, 5, 11, ... 35; a line has at most one point past the last.
    static constexpr int kMaxPoints = 41;
    static constexpr int kKeys = 7;

    engine::Ref<engine::MeshCollider> col;   ///< what the rays meet: the holder's combined skin
    std::vector<engine::Vec3> posFlow;       ///< the line's points in this object's space
    std::vector<engine::Vec3> posFlowLocal;  ///< the same points in world space
    int flowCount = 36;                      ///< points of the line, at most `kMaxPoints`
    float period = 0.15f;                    ///< m between points along the forward direction
    engine::Ref<engine::LineRenderer> line;
    float upVal = 0.03f;  ///< m every point is lifted off the skin
    float xOffsetVal = 0;
    float speedOffsetVal = 1.5f;  ///< texture lengths a second the air streams by
    engine::Vec2 offset{0};
    bool latestY = true;  ///< a point that misses keeps the last height of the skin
    std::vector<bool> collided;
    std::array<float, kKeys> alphaLine{0.2f, 0.7f, 0.9f, 0.9f, 0.8f, 0.6f, 0.25f};
    engine::Vec3 startColor{0.6f, 0.8f, 1};          ///< sRGB of the first two keys when they miss
    engine::Vec3 startColorCollided{0.5f, 0.9f, 1};  ///< sRGB of the first key on the skin
    std::array<engine::Vec3, kKeys + 1> normals{};
    std::array<float, kKeys + 1> differences{};
    engine::ColourGradient transitColor;  ///< colour by how much the skin turns, 0..1
    engine::ColourGradient normalColor;   ///< colours for keys off the skin, picked at random
    bool firstCollided = false;
    float firstCollidedHeight = 0;  ///< m, world height of the first point on the skin

    void calculateFlow();
    /// How far two normals differ, at most 1.
    static float findDifference(engine::Vec3 from, engine::Vec3 to);
    /// The key a point carries, or -1: points 0, 5, 11, 17, 23, 29 and 35 carry keys 0 to 6.
    static int KeyOfPoint(int point);

private:
    void OnCreate() override;
    void OnLateFrame() override;
};
