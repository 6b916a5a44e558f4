#include "engine/physics/reference_penetration.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_detail;

namespace {
/// Keeps the deepest point of the pair; Bullet's normal points into the first object.
struct DeepestPoint : btCollisionWorld::ContactResultCallback {
    float deepest = 0;
    Vec3 normal{0};
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < deepest) {
            deepest = point.getDistance();
            Vec3 onSecond = FromBullet(point.m_normalWorldOnB);
            normal = wrapper0->getCollisionObject() == sphereObject ? onSecond : -onSecond;
        }
        return 0;
    }
    const btCollisionObject* sphereObject = nullptr;
};
}  // namespace

bool ReferencePenetration(const Collider& collider, Vec3 centre, float radius, SpherePenetration& result) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncStructure();
    ColliderState* state = PhysicsWorld::StateOf(collider);
    if (!state || !state->shape) return false;
    // The world's boxes keep a margin that rounds their corners; the exact box is what the closed form answers for.
    btBoxShape exactBox(ToBullet(state->halfExtents));
    exactBox.setMargin(0);
    btCollisionObject target;
    target.setCollisionShape(collider.ShapeKind() == Collider::Kind::Box ? &exactBox : state->shape);
    target.setWorldTransform(ToBullet(state->ShapePose()));
    btSphereShape sphereShape(radius);
    btCollisionObject sphere;
    sphere.setCollisionShape(&sphereShape);
    sphere.setWorldTransform(ToBullet(Pose{centre, {}}));
    DeepestPoint callback;
    callback.sphereObject = &sphere;
    world.World().contactPairTest(&target, &sphere, callback);
    if (callback.deepest >= 0) return false;
    result.depth = -callback.deepest;
    result.normal = callback.normal;
    return true;
}

}  // namespace engine
