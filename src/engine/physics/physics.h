#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/physics/contact.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class RigidBody;
namespace physics_detail {
struct NearPieces;
}

/// Bit i stands for object layer i (0-31).
using LayerMask = uint32_t;

/// Whether a query sees trigger colliders. Wheel rays must ignore them, so that is the default.
enum class QueryTriggers { Ignore, Collide };

/// The depth of a sphere inside a collider.
struct SpherePenetration {
    Vec3 normal{0};   ///< unit, out of the collider towards the sphere's centre: move the sphere by normal × depth
    float depth = 0;  ///< metres, > 0 when they overlap
    /// The point on the collider's surface nearest the sphere.
    Vec3 SurfacePoint(Vec3 centre, float radius) const { return centre - normal * (radius - depth); }
};

/// How far two colliders overlap.
struct ColliderPenetration {
    Vec3 direction{0};  ///< unit: moving the first collider by direction × depth parts the two
    float depth = 0;    ///< metres, > 0 when they overlap
};

struct Sphere {
    Vec3 centre{0};
    float radius = 0;
};

/// Rays cast close together within one step, such as a car's wheel rays, share one look into the broadphase: a ray
/// that has to look gathers every solid piece within `reach` of it that the rays may meet (not their own body's,
/// nor those on layers outside their mask), and the next rays test only those, in the order a look of their own
/// would have met them. Whatever solid comes, goes or moves in between, a physics step, or a ray outside the
/// gathered box makes the next ray look again; rays that need not keep that order (`anyOrder`) look again only
/// when a piece comes or goes or a solid piece's box moves into the gathered box. A still triangle mesh among them
/// (the road) keeps the triangles within `reach` of the rays from step to step, and the rays test those instead of
/// walking its tree, until a ray leaves their box or the mesh moves or pieces come or go. Each ray finds, to the
/// bit, what it would alone, unless it meets boxes exactly (`exactBoxes`) or takes the pieces in any order.
class RayNeighbourhood {
public:
    explicit RayNeighbourhood(float reach = 0);
    ~RayNeighbourhood();
    RayNeighbourhood(const RayNeighbourhood&) = delete;
    RayNeighbourhood& operator=(const RayNeighbourhood&) = delete;

    float reach;  ///< metres around the ray that looks
    /// Whether boxes, alone or among a body's colliders, are met exactly at the face the ray enters, and a body's
    /// colliders whose boxes the ray misses are passed over. Otherwise they answer as the world's own ray test does,
    /// whose general cast may stop up to a centimetre short of a face.
    bool exactBoxes = false;
    /// Whether the gathered pieces may serve from step to step in the order an earlier look met them, while no
    /// piece comes or goes and none's box in the broadphase moves into theirs: of two hits at the same distance
    /// either may then be found. The rays must all leave out the same body and see the same layers.
    bool anyOrder = false;

    /// Looks into the broadphase so far, and rays cast with this neighbourhood.
    int Looks() const;
    int Rays() const;
    /// Still meshes whose triangles it keeps now.
    int KeptMeshes() const;
    physics_detail::NearPieces& Pieces() { return *pieces_; }

private:
    std::unique_ptr<physics_detail::NearPieces> pieces_;
};

/// The physics world's queries and settings. Everything runs on the main thread.
namespace Physics {
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr int kLayerCount = 32;
inline constexpr float kNoLimit = std::numeric_limits<float>::infinity();

/// Which layers meet: bit j of entry i is set when layer i meets layer j (and then bit i of entry j).
using LayerMatrix = std::array<LayerMask, kLayerCount>;

/// The first hit along a ray; `direction` need not be unit. A collider the origin starts inside is not hit.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kNoLimit, LayerMask mask = kAllLayers,
             QueryTriggers triggers = QueryTriggers::Ignore);
/// Every hit along a ray, nearest first.
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kNoLimit,
                                   LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
/// The same into the caller's list, which keeps its room between calls.
void RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance = kNoLimit,
                LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
/// The first hit along a ray, as `RaycastAll`'s first would be, among the colliders not of `skip` (a wheel's ray past
/// its own car): that body is left out before any shape test, and nothing is kept but the nearest hit.
bool RaycastPast(const RigidBody* skip, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kNoLimit,
                 LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
/// The same, ignoring triggers, sharing the broadphase's answer with the neighbourhood's other rays: the same hit.
bool RaycastPast(RayNeighbourhood& near, const RigidBody* skip, Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance = kNoLimit, LayerMask mask = kAllLayers);
/// The first hit of a sphere swept along a ray; colliders the sphere starts in are not hit.
bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kNoLimit,
                LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
/// The same, among the colliders `wanted` accepts: the sphere sweeps on past the others (a camera past the cars
/// round it, to the wall behind them).
bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                QueryTriggers triggers, const std::function<bool(const Collider&)>& wanted);
std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
/// The same, of the colliders `wanted` accepts: the others take no shape test (a car asking whether water is near
/// need not test the ground under it).
std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, LayerMask mask, QueryTriggers triggers,
                                     const std::function<bool(const Collider&)>& wanted);
/// The colliders of the world's pieces whose boxes in the broadphase overlap the axis-aligned box from `min` to
/// `max`, of those `wanted` accepts (all without it). Boxes only, no shape test, and the world as the last step or
/// sync left it (moves since are not brought in first): a cheap look for "is any other body near this car".
std::vector<Collider*> OverlapBounds(Vec3 min, Vec3 max, LayerMask mask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore,
                                     const std::function<bool(const Collider&)>& wanted = nullptr);
/// Whether any collider that `wanted` accepts has its box in the broadphase overlapping the box from `min` to `max`,
/// as `OverlapBounds` would list it; it stops at the first, and allocates nothing (a physics step may ask it).
bool AnyInBounds(Vec3 min, Vec3 max, LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore,
                 const std::function<bool(const Collider&)>& wanted = nullptr);
std::vector<Collider*> OverlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation = Quat{1, 0, 0, 0},
                                  LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

/// The depth of a sphere in one collider; false when they do not overlap. Closed forms for boxes, spheres and
/// capsules; triangle tests for meshes.
bool Penetration(const Collider& collider, Vec3 centre, float radius, SpherePenetration& result);
/// The same for many spheres against one collider (a car's nodes against a wall): one tree query for a mesh.
/// `results` must be as long as `spheres`; a sphere that does not overlap gets depth 0. Returns how many overlap.
int Penetrations(const Collider& collider, std::span<const Sphere> spheres, std::span<SpherePenetration> results);
/// How far two colliders overlap at the poses the world last took in, and the shortest way out for the first; false
/// when they do not (and for two triangle meshes, which enclose nothing). Exact with a sphere on either side; otherwise
/// found by the physics library's depth between convex shapes, against a mesh the deepest of its triangles.
bool Penetration(const Collider& first, const Collider& second, ColliderPenetration& result);
/// The point of a collider nearest `point`: `point` itself when it lies inside a solid shape, the nearest point of
/// its triangles for a mesh. False, leaving `point`, for a collider with no shape in the world.
bool ClosestPoint(const Collider& collider, Vec3 point, Vec3& closest);

Vec3 Gravity();
void SetGravity(Vec3 metresPerSecondSquared);

/// Whether objects on layers `a` and `b` collide.
bool LayersCollide(int a, int b);
void SetLayersCollide(int a, int b, bool collide);
/// Back to the default rules.
void ResetLayerCollisions();
/// The rules a world starts with and returns to, on `ResetLayerCollisions` and on a reset of the loop; a world that
/// is already made takes them at once. Until a game gives its own, every layer meets every other.
void SetDefaultLayerCollisions(const LayerMatrix& rules);
/// The layers that layer `layer` collides with, as a mask for queries.
LayerMask CollisionMask(int layer);

/// Raised before each solve with the contacts of colliders flagged `SetModifiesContacts`; handlers may change a
/// point's separation or drop it.
Event<std::vector<ModifiableContactPair>&>& ContactHook();

/// Brings moved transforms into the world now (the step does it anyway), for queries right after a move.
void SyncTransforms();
}  // namespace Physics

}  // namespace engine
