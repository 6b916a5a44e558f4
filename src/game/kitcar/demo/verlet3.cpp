/*
 * Turns a mesh into a soft body by moving its vertices as points. OnStart copies the vertices into
 * points and records the distance between them, pair by pair. Simulate then moves the points,
 * pulls the pairs back towards those distances and writes the points into the mesh as they are, so
 * the floor lies at y 0 of the mesh's own space. Without a mesh at the start, Simulate does
 * nothing.
 */
#include "game/kitcar/demo/verlet3.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace {
constexpr float kKeep = 1.995f, kForget = 0.995f;  ///< Verlet with a little damping
constexpr float kFloor = 0;                        ///< y the points lie on
constexpr float kLowest = -110;                    ///< y below which a constraint moves nothing
}  // namespace

void Verlet3::OnStart() {
    engine::MeshRenderer* renderer = Owner().Get<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) {
        engine::Log::Warning("[Verlet3] {}: no mesh to soften", Owner().name);
        return;
    }
    renderer->OwnMesh();
    mesh = renderer->mesh;
    m_offset = {0, 12, 0};
    m_scale = 0.3f;
    m_points.clear();
    for (const engine::Vec3& vertex : mesh->positions) {
        const engine::Vec3 at = vertex * m_scale + m_offset;
        // Old and current position start equal, which means no speed. With the default scale and
        // offset a vertex at (1, 0, 0) starts at (0.3, 12, 0).
        m_points.push_back({at, at, false});
    }
    m_numPoints = static_cast<int>(m_points.size());
    m_constraints.clear();
    // Both (i, j) and (j, i) are stored, so a pair is pulled twice per pass: 24 points make 24 *
    // 23 = 552 constraints.
    for (int i = 0; i < m_numPoints; ++i)
        for (int j = 0; j < m_numPoints; ++j)
            if (i != j)
                m_constraints.push_back(
                    {i, j,
                     glm::distance(m_points[static_cast<size_t>(i)].curPos, m_points[static_cast<size_t>(j)].curPos)});
    m_numConstraints = static_cast<int>(m_constraints.size());
}

void Verlet3::OnFrame() { Simulate(engine::Time::Delta()); }

void Verlet3::Simulate(float seconds) {
    if (!mesh) return;
    Integrate(seconds);
    Satisfy();
    for (size_t i = 0; i < m_points.size() && i < mesh->positions.size(); ++i) mesh->positions[i] = m_points[i].curPos;
    mesh->RecalculateNormals();
    mesh->MarkChanged();
}

void Verlet3::Integrate(float seconds) {
    for (Point& point : m_points) {
        if (point.unmovable) continue;
        // This equals curPos + 0.995 * (curPos - oldPos) plus gravity: the speed is the last step
        // itself. From 10.1 to 10 the next y is 9.9005 before gravity. The two factors must differ
        // by exactly 1, or a resting point would drift.
        const engine::Vec3 next =
            point.curPos * kKeep - point.oldPos * kForget + engine::Vec3(0, gravity * seconds * seconds, 0);
        point.oldPos = point.curPos;
        point.curPos = next;
    }
}

void Verlet3::Satisfy() {
    for (const Constraint2& constraint : m_constraints) {
        for (Point& point : m_points)
            if (point.curPos.y < kFloor) point.curPos.y = kFloor;
        Point& a = m_points[static_cast<size_t>(constraint.index0)];
        Point& b = m_points[static_cast<size_t>(constraint.index1)];
        const engine::Vec3 d = b.curPos - a.curPos;
        const float length = glm::length(d);
        // Two points at one place give no direction to push in, and the division below would be by
        // zero.
        if (length <= 0) continue;
        // Each end takes the softness as its share of the error: at distance 2 with a rest length
        // of 1 both move 0.00908 towards each other.
        const engine::Vec3 push = d * softness * ((length - constraint.restLength) / length);
        if ((a.curPos + push).y > kLowest) {
            a.curPos += push;
            b.curPos -= push;
        }
        // Integrate skips unmovable points, so their oldPos still holds the place they are pinned
        // to.
        if (a.unmovable) a.curPos = a.oldPos;
        if (b.unmovable) b.curPos = b.oldPos;
    }
}
