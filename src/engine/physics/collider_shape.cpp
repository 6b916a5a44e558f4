// Bullet shapes for each collider kind, with the object's world scale baked in.

#include "engine/physics/collider_shape.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"

namespace engine::physics_detail {

namespace {

// Turns a collider into a Bullet shape and keeps the geometry derived from it. BuildShape takes
// the owner's world scale, clears what an earlier build left, and hands over to one builder per
// kind; the builders write sizes, offset and flags into the shared ColliderState. Mesh colliders
// first get a scaled copy of their triangles, which becomes either a convex hull or a triangle
// mesh. HullFaces works from that same copy, so it needs a BuildShape before it, and its result
// feeds NearestOnHullFaces.
constexpr float kSmallestSize = 1e-4f;        ///< metres; thinner shapes are widened to this
constexpr size_t kSimplifiedHullPoints = 64;  ///< a simplified hull with more points than this is reduced

float LargestAxis(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

btCollisionShape* BuildBox(const BoxCollider& box, ColliderState& state) {
    // A mirrored object has negative scale, hence the abs. The floor applies to half sizes: size
    // (2, 1, 0) at scale (-1, 1, 1) gives (1, 0.5, 0.0001).
    Vec3 half = glm::max(glm::abs(box.Size() * state.scale) * 0.5f, Vec3(kSmallestSize));
    state.halfExtents = half;
    // The signed scale is used here, so mirroring moves the centre to the other side.
    state.shapeToObject.position = box.Centre() * state.scale;
    // A box keeps its margin inside its half sizes; without one, box-triangle contacts are found too deep.
    return new btBoxShape(btVector3(half.x, half.y, half.z));
}

btCollisionShape* BuildSphere(const SphereCollider& sphere, ColliderState& state) {
    // A sphere must stay round under uneven scale, so the largest axis wins: radius 0.5 at scale
    // (1, -3, 2) gives 1.5.
    float radius = std::max(sphere.Radius() * LargestAxis(state.scale), kSmallestSize);
    state.halfExtents = Vec3(radius, 0, 0);
    state.shapeToObject.position = sphere.Centre() * state.scale;
    return new btSphereShape(radius);
}

btCollisionShape* BuildCapsule(const CapsuleCollider& capsule, ColliderState& state) {
    int axis = static_cast<int>(capsule.Direction());
    Vec3 scale = glm::abs(state.scale);
    // The radius grows with the larger of the two scales across the axis; the scale along it
    // affects only the length.
    float across = axis == 0   ? std::max(scale.y, scale.z)
                   : axis == 1 ? std::max(scale.x, scale.z)
                               : std::max(scale.x, scale.y);
    float radius = std::max(capsule.Radius() * across, kSmallestSize);
    // The height includes both caps, while Bullet wants the distance between cap centres. Height 2
    // and radius 0.5 at scale 1 give a half segment of 0.5, passed on as 1. A capsule shorter than
    // its two caps clamps to 0 and becomes a sphere.
    float halfSegment = std::max(capsule.Height() * scale[axis] * 0.5f - radius, 0.0f);
    state.halfExtents = Vec3(radius, halfSegment, 0);
    state.capsuleAxis = axis;
    state.shapeToObject.position = capsule.Centre() * state.scale;
    if (axis == 0) return new btCapsuleShapeX(radius, halfSegment * 2);
    if (axis == 2) return new btCapsuleShapeZ(radius, halfSegment * 2);
    return new btCapsuleShape(radius, halfSegment * 2);
}

std::unique_ptr<TriangleData> CopyTriangles(const Mesh& mesh, Vec3 scale) {
    auto data = std::make_unique<TriangleData>();
    data->positions.reserve(mesh.positions.size());
    for (Vec3 p : mesh.positions) data->positions.push_back(p * scale);
    // UVs are kept only when there is one per vertex, so that the triangle indices fit both
    // arrays.
    if (mesh.uvs.size() == mesh.positions.size()) data->uvs = mesh.uvs;
    int vertexCount = static_cast<int>(mesh.positions.size());
    for (const auto& subMesh : mesh.subMeshes)
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            int a = static_cast<int>(subMesh[i]), b = static_cast<int>(subMesh[i + 1]),
                c = static_cast<int>(subMesh[i + 2]);
            if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;  // a broken index list
            data->indices.insert(data->indices.end(), {a, b, c});
        }
    // Bounds are taken after scaling, so a negative scale cannot swap min and max. Vertices that
    // no triangle uses count too.
    if (!data->positions.empty()) {
        data->min = data->max = data->positions[0];
        for (Vec3 p : data->positions) {
            data->min = glm::min(data->min, p);
            data->max = glm::max(data->max, p);
        }
    }
    return data;
}

btCollisionShape* BuildConcave(ColliderState& state) {
    TriangleData& data = *state.triangles;
    // Bullet keeps pointers into these vectors instead of copying them, so they must neither be
    // resized nor freed while the shape is in use.
    auto* interface =
        new btTriangleIndexVertexArray(static_cast<int>(data.indices.size() / 3), data.indices.data(), 3 * sizeof(int),
                                       static_cast<int>(data.positions.size()), &data.positions[0].x, sizeof(Vec3));
    // The shape does not delete its mesh interface or its edge map, so the state holds on to both
    // pointers.
    state.meshInterface = interface;
    auto* shape = new btBvhTriangleMeshShape(interface, true);
    shape->setMargin(0);
    // Without this, boxes sliding over the seams between flat triangles are thrown up.
    state.edgeInfo = new btTriangleInfoMap();
    // This walks the shape's triangles through its tree, so the shape must be complete first.
    btGenerateInternalEdgeInfo(shape, state.edgeInfo);
    return shape;
}

btCollisionShape* BuildHull(ColliderState& state, bool simplified) {
    const TriangleData& data = *state.triangles;
    // All the mesh's points, unreduced: refreshing them in place later is then a copy (reducing them costs 50 times
    // more on every refresh).
    auto* shape = new btConvexHullShape(&data.positions[0].x, static_cast<int>(data.positions.size()), sizeof(Vec3));
    shape->setMargin(0);  // a hull is otherwise 0.04 m larger than its points
    state.convexHull = true;
    if (!ReducesHull(simplified, data.positions.size())) return shape;
    // The hull's extreme points in a few dozen directions: the shape the collision tests see, at a fraction of the
    // support-point cost. Such a hull is rebuilt, never refreshed in place.
    btShapeHull reduced(shape);
    reduced.buildHull(0);
    auto* simple = new btConvexHullShape(&reduced.getVertexPointer()->x(), reduced.numVertices(), sizeof(btVector3));
    simple->setMargin(0);
    // The full hull was needed only for sampling; the new shape has its own copy of the reduced
    // points.
    delete shape;
    state.reducedHull = true;  // still convex: only its points are no longer the mesh's
    return simple;
}

btCollisionShape* BuildMesh(const MeshCollider& collider, ColliderState& state) {
    // The scale is baked into the vertices, so a mesh needs no offset from its object.
    state.shapeToObject = {};
    const Mesh* mesh = collider.AssignedGeometry();
    if (!mesh || mesh->positions.empty()) return nullptr;
    state.triangles = CopyTriangles(*mesh, state.scale);
    if (collider.Convex()) return BuildHull(state, collider.SimplifiedHull());
    // A hull needs only points, but a triangle mesh needs at least one valid triangle.
    if (state.triangles->indices.empty()) return nullptr;
    return BuildConcave(state);
}

}  // namespace

// The limit itself is still kept whole: 64 points stay, 65 are reduced.
bool ReducesHull(bool simplified, size_t points) { return simplified && points > kSimplifiedHullPoints; }

btCollisionShape* BuildShape(ColliderState& state) {
    Collider& collider = *state.collider;
    state.scale = collider.Owner().LossyScale();
    // This frees the memory an earlier triangle mesh shape reads, so that shape must no longer be
    // in use.
    state.triangles.reset();
    state.hull.reset();
    // The builders only ever set these flags to true; without the reset, a hull switched to a
    // triangle mesh would still count as convex.
    state.convexHull = false;
    state.reducedHull = false;
    btCollisionShape* shape = nullptr;
    switch (collider.ShapeKind()) {
        case Collider::Kind::Box:
            shape = BuildBox(static_cast<BoxCollider&>(collider), state);
            break;
        case Collider::Kind::Sphere:
            shape = BuildSphere(static_cast<SphereCollider&>(collider), state);
            break;
        case Collider::Kind::Capsule:
            shape = BuildCapsule(static_cast<CapsuleCollider&>(collider), state);
            break;
        case Collider::Kind::Mesh:
            shape = BuildMesh(static_cast<MeshCollider&>(collider), state);
            break;
    }
    // Leads from a Bullet shape back to its state, which must therefore stay at this address as
    // long as the shape is used.
    if (shape) shape->setUserPointer(&state);
    return shape;
}

bool IsConcave(const ColliderState& state) { return state.triangles && !state.convexHull; }

// Measures to the surface, so a point inside the hull is also moved out to a face. Without
// triangles the result is the origin.
Vec3 NearestOnHullFaces(const HullData& hull, Vec3 p) {
    float best = INFINITY;
    Vec3 nearest{0};
    for (size_t i = 0; i + 2 < hull.triangles.size(); i += 3) {
        Vec3 closest = ClosestOnTriangle(p, hull.points[hull.triangles[i]], hull.points[hull.triangles[i + 1]],
                                         hull.points[hull.triangles[i + 2]]);
        float distanceSquared = glm::dot(p - closest, p - closest);
        if (distanceSquared < best) {
            best = distanceSquared;
            nearest = closest;
        }
    }
    return nearest;
}

// Needs a mesh state with at least one position. The result is cached, and the reference holds
// until the state's hull is reset.
const HullData& HullFaces(ColliderState& state) {
    if (state.hull) return *state.hull;
    auto hull = std::make_unique<HullData>();
    // These are all the mesh's points, even when the collision shape was reduced.
    const TriangleData& data = *state.triangles;
    btConvexHullComputer computer;
    computer.compute(&data.positions[0].x, sizeof(Vec3), static_cast<int>(data.positions.size()), 0, 0);
    for (int i = 0; i < computer.vertices.size(); ++i) {
        const btVector3& v = computer.vertices[i];
        hull->points.emplace_back(v.x(), v.y(), v.z());
    }
    for (int face = 0; face < computer.faces.size(); ++face) {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[face]];
        int origin = first->getSourceVertex();
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        Vec3 normal{0};
        // Splits the face into a fan around its first vertex. For the loop 0, 1, 2, 3 it adds (0,
        // 1, 2) and (0, 2, 3), then stops at the edge leading back to 0.
        while (edge->getTargetVertex() != origin) {
            int b = edge->getSourceVertex(), c = edge->getTargetVertex();
            hull->triangles.insert(hull->triangles.end(), {origin, b, c});
            // Each cross product is as long as twice its triangle's area, so thin slivers hardly
            // tilt the face's normal.
            normal += glm::cross(hull->points[b] - hull->points[origin], hull->points[c] - hull->points[origin]);
            edge = edge->getNextEdgeOfFace();
        }
        normal = Normalised(normal);
        // The offset is the plane's distance from the origin along the normal: a face at x = 2
        // with normal (1, 0, 0) stores 2.
        hull->planes.emplace_back(normal, glm::dot(normal, hull->points[origin]));
    }
    state.hull = std::move(hull);
    return *state.hull;
}

}  // namespace engine::physics_detail
