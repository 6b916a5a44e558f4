#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/special/tank/speed_curve.h"

namespace engine {
class MeshRenderer;
}

/// A tool for preparing a hood's dent: it groups the hood's vertices into lines across x, orders each line from the
/// back of the hood to the front, and bends the lines by a curve of that position. It does nothing by itself in play.
class hoodDeform : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> rend;                  ///< the hood's mesh
    engine::Vec3 min{0}, max{0};                             ///< the hood's bounds, in its own frame
    float nearDist = 0.01f;                                  ///< metres: vertices this close in x share a line
    int selectedDlineGizmos = 0, selectedVerticeGizmos = 0;  ///< the line and vertex picked for inspection
    SpeedCurve lineCurve;                                    ///< lift over the position along a line, 0 back to 1 front
    float deformMax = 0.1f;                                  ///< metres at a curve value of 1

    // Prepared state.
    std::vector<engine::Vec3> vertices;  ///< the hood's vertices as prepared
    std::vector<float> xVals;            ///< x of each line, ascending
    std::vector<std::vector<engine::Vec3>> groupVertices;
    std::vector<std::vector<int>> groupIds;
    std::vector<std::vector<float>> pathVal;        ///< 0..1 along each line
    float curPath = 0;                              ///< the picked vertex's position along its line
    std::vector<engine::Vec3> deformationVertices;  ///< the bent shape

    void createWireless() { linesCombine(); }
    void linesCombine();
    void checkPath();
    /// Bends the lines and gives the bent shape to the mesh; the prepared vertices stay as they were.
    void deformAll();
    /// The mesh back to the prepared vertices.
    void undoMesh();
    void addXval(float x) { xVals.push_back(x); }
    void remXVal();
    void addArVal(engine::Vec3 vertex, int line, int id);

private:
    bool isNearPoint(float a, float b) const;
};
