#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshRenderer;
class Object;
class Transform;
}  // namespace engine

/// The mean edge lengths along the three axes of the box of eight nodes that are `box`'s first children (a skinned
/// part's node box); zero with fewer than eight.
engine::Vec3 NodeBoxEdges(const engine::Object& box);

/// A follower's nodes: the children of `owner`, or of its first child with `inFirstChild`.
std::vector<engine::Ref<engine::Transform>> ChildNodes(engine::Object& owner, bool inFirstChild);

/// The mesh a follower moves: a copy of `collider`'s when one is given, else the drawn mesh of `renderer` (the
/// owner's own when empty), made private to it. Null when there is none.
std::shared_ptr<engine::Mesh> FollowedMesh(engine::Object& owner, const engine::Ref<engine::MeshCollider>& collider,
                                           engine::Ref<engine::MeshRenderer>& renderer);
