/*
 * Prepares a hood mesh for bending and applies or reverts the bend. `linesCombine` copies the
 * mesh's vertices, sorts them into lines and ends with `checkPath`, which turns each z into a
 * curve position. `deformAll` then lifts the copied vertices by the curve and writes them to the
 * mesh, while `undoMesh` writes the copy back unbent. `groupVertices`, `groupIds` and `pathVal`
 * run in parallel: the same line and place mean the same vertex in all three, so bounds must be
 * set and lines grouped before bending.
 */
#include "game/deform/hood_deform.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace {
// As a distance this is about 0.00001 m, since it is compared with a squared length.
constexpr float kSamePoint = 9.9999994e-11f;  ///< squared metres: two positions closer than this are one
}

bool hoodDeform::isNearPoint(float a, float b) const { return std::abs(a - b) <= nearDist; }

void hoodDeform::linesCombine() {
    if (!rend || !rend->mesh) return;
    vertices = rend->mesh->positions;
    xVals.clear();
    // The first x met stands for its line and is not averaged, so the vertex order decides the
    // line values: with `nearDist` 0.01, an x of 0.008 after 0 joins the line at 0, while 0.02
    // starts a new one.
    for (engine::Vec3 v : vertices)
        if (std::none_of(xVals.begin(), xVals.end(), [&](float x) { return isNearPoint(x, v.x); }))
            xVals.push_back(v.x);
    std::sort(xVals.begin(), xVals.end());
    groupVertices.assign(xVals.size(), {});
    groupIds.assign(xVals.size(), {});
    for (size_t line = 0; line < xVals.size(); ++line) {
        for (engine::Vec3 v : vertices)
            if (isNearPoint(xVals[line], v.x)) groupVertices[line].push_back(v);
        std::sort(groupVertices[line].begin(), groupVertices[line].end(),
                  [](engine::Vec3 a, engine::Vec3 b) { return a.z < b.z; });
        for (engine::Vec3 v : groupVertices[line]) {
            // Sorting copies of the positions loses their mesh indices, so each index is found
            // again by position.
            int id = 0;
            for (size_t k = 0; k < vertices.size(); ++k) {
                engine::Vec3 d = vertices[k] - v;
                if (glm::dot(d, d) < kSamePoint) id = static_cast<int>(k);
            }
            groupIds[line].push_back(id);
        }
    }
    checkPath();
}

// With min.z -0.5 and max.z 1.5, a vertex at z 0.5 gets (0.5 + 0.5) / 2 = 0.5. Vertices behind the
// back edge are held at 0, but those beyond the front edge get more than 1. Bounds without length
// put every vertex at 0. Run this again after changing the bounds or adding vertices.
void hoodDeform::checkPath() {
    // Position along the hood from its back edge (min z) to its front edge (max z).
    float length = max.z - min.z;
    pathVal.assign(groupVertices.size(), {});
    for (size_t line = 0; line < groupVertices.size(); ++line)
        for (engine::Vec3 v : groupVertices[line])
            pathVal[line].push_back(length > 0 ? std::max((v.z - min.z) / length, 0.0f) : 0.0f);
    // A pick outside the lines leaves `curPath` at its previous value.
    if (selectedDlineGizmos >= 0 && static_cast<size_t>(selectedDlineGizmos) < pathVal.size()) {
        const std::vector<float>& line = pathVal[static_cast<size_t>(selectedDlineGizmos)];
        if (selectedVerticeGizmos >= 0 && static_cast<size_t>(selectedVerticeGizmos) < line.size())
            curPath = line[static_cast<size_t>(selectedVerticeGizmos)];
    }
}

void hoodDeform::deformAll() {
    if (!rend || !rend->mesh) return;
    // Starting from the prepared copy keeps repeated calls from adding one bend on top of another.
    deformationVertices = vertices;
    for (size_t line = 0; line < groupIds.size() && line < pathVal.size(); ++line)
        for (size_t k = 0; k < groupIds[line].size() && k < pathVal[line].size(); ++k) {
            auto id = static_cast<size_t>(groupIds[line][k]);
            if (id < deformationVertices.size())
                deformationVertices[id].y += lineCurve.Evaluate(pathVal[line][k]) * deformMax;
        }
    engine::Mesh& mesh = rend->OwnMesh();
    mesh.positions = deformationVertices;
    mesh.RecalculateNormals();
    mesh.MarkChanged();
}

void hoodDeform::undoMesh() {
    // Before preparation the copy is empty, and writing it would strip the mesh of its positions.
    if (!rend || !rend->mesh || vertices.empty()) return;
    engine::Mesh& mesh = rend->OwnMesh();
    mesh.positions = vertices;
    mesh.RecalculateNormals();
    mesh.MarkChanged();
}

void hoodDeform::remXVal() {
    if (xVals.size() <= 1)
        xVals.clear();
    else
        xVals.pop_back();
}

void hoodDeform::addArVal(engine::Vec3 vertex, int line, int id) {
    if (line < 0) return;
    auto at = static_cast<size_t>(line);
    if (groupVertices.size() <= at) groupVertices.resize(at + 1);
    if (groupIds.size() <= at) groupIds.resize(at + 1);
    groupVertices[at].push_back(vertex);
    groupIds[at].push_back(id);
}
