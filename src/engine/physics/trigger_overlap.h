#pragma once

// Triggers only report that shapes overlap, never how deep: their pairs skip the depth search that contacts between
// solids need, which dominates the narrow phase of a car driving through a forest of zones.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine::physics_detail {

/// The world's dispatcher: pairs with a trigger on one side, and convex parts or a mesh on each, get an overlap test.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;
};

}  // namespace engine::physics_detail
