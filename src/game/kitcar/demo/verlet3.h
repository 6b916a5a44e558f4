#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Mesh;
}

/// A soft blob: every vertex of its mesh a point of a Verlet integration, every pair of points held at its
/// distance, lying on the ground at y 0. Its cost grows with the cube of the points: a few dozen only.
class Verlet3 : public engine::Component {
public:
    struct Point {
        engine::Vec3 curPos{0}, oldPos{0};
        bool unmovable = false;
    };
    struct Constraint2 {
        int index0 = 0, index1 = 0;
        float restLength = 0;
    };

    float gravity = -4.9f;  ///< m/s²
    float softness = 0.00908f;
    int m_numPoints = 0;
    std::vector<Point> m_points;
    int m_numConstraints = 0;
    engine::Vec3 m_offset{0, 12, 0};
    float m_scale = 0.3f;
    std::vector<Constraint2> m_constraints;
    std::shared_ptr<engine::Mesh> mesh;

    /// One frame of `seconds`: integrate, hold the distances, write the mesh.
    void Simulate(float seconds);

private:
    void OnStart() override;
    void OnFrame() override;
    void Integrate(float seconds);
    void Satisfy();
};
