#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Object;

/// Place in the tree and pose. Every `Object` is a `Transform`; a `Ref<Transform>` says "I only use its pose".
/// The local pose is stored; the world pose is computed on demand and cached until this or an ancestor moves.
class Transform : public Tracked {
    // What a move of an ancestor reads and writes of each transform below it, laid out first so that with the links
    // of the tree they share one cache line: a car's step moves a few hundred transforms that way.
    mutable bool dirty_ = true;           // a new object has not computed its world pose yet
    mutable bool positionFresh_ = false;  ///< `worldPosition_` holds while the rest of the world pose is stale
    bool listed_ = false;                 ///< in the list of changed watched transforms
    uint32_t watchers_ = 0;
    uint32_t watchedInTree_ = 0;  ///< watched transforms in this subtree, this one included
    uint64_t stamp_ = 0;

public:
    Object* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object& Child(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Object*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Object& Root();
    bool IsChildOf(const Transform& ancestor) const;
    /// A descendant by name, or by a path of names separated by '/'; nullptr when absent.
    Object* Find(std::string_view path) const;
    /// Moves under `parent` (nullptr: a root of the same scene). By default the world pose stays where it is.
    void SetParent(Object* parent, bool keepWorldPose = true);

    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalPose(Vec3 position, Quat rotation);

    Vec3 Position() const {
        if (dirty_ && !positionFresh_) ComputePosition();
        return worldPosition_;
    }
    Quat Rotation() const { return Clean().worldRotation_; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    /// World scale as the product of the local scales (exact without skew).
    Vec3 LossyScale() const { return Clean().worldScale_; }
    const Mat4& LocalToWorld() const { return Clean().localToWorld_; }
    Mat4 WorldToLocal() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetPose(Vec3 position, Quat rotation);
    /// The position in the frame of `ancestor`, composed from the local poses between the two: as precise as those
    /// small numbers, where a trip through world coordinates rounds to the world's precision (a centimetre is a few
    /// hundred steps of a float a kilometre out). Through the world if `ancestor` is not above this transform.
    Vec3 PositionIn(const Transform& ancestor) const;
    void SetPositionIn(const Transform& ancestor, Vec3 position);

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
    Vec3 InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
    Vec3 TransformVector(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 0)); }
    Vec3 InverseTransformVector(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 0)); }
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    /// Turns by Euler degrees about the local axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * FromEuler(degrees)); }
    void LookAt(Vec3 target, Vec3 up = kUp);

    /// Changes whenever the world pose of this transform changes, for whoever mirrors it (physics bodies).
    uint64_t Stamp() const { return stamp_; }
    /// Changes whenever any object anywhere takes another parent, for whoever mirrors the tree (which collider
    /// belongs to which physics body).
    static uint64_t TreeStamp();

    /// A watched transform (one the physics world mirrors) is listed whenever it moves or changes layer, so that
    /// the mirror visits what changed instead of everything. Watches are counted.
    void Watch() {
        if (watchers_++ == 0) AddWatchedInTree(this, 1);
    }
    void Unwatch() {
        if (watchers_ > 0 && --watchers_ == 0) AddWatchedInTree(this, -1);
    }
    /// Hands over the watched transforms listed since the last call, each once, and starts a new list.
    static void TakeChangedWatched(std::vector<Transform*>& into);

protected:
    Transform() = default;
    ~Transform() override;

    /// Marks this subtree's world pose stale.
    void Moved();
    /// Lists a watched transform that changed.
    void NoteWatchedChange() {
        if (watchers_ != 0 && !listed_) ListWatched();  // most of a moving car's tree is mirrored by no one
    }
    /// The runtime tells of every change of parent.
    static void NoteTreeChange();
    /// Adds `delta` to the count of watched transforms in the subtrees of `from` and of each of its ancestors.
    static void AddWatchedInTree(Transform* from, int delta);
    friend class Runtime;

    Object* parent_ = nullptr;
    std::vector<Object*> children_;

private:
    const Transform& Clean() const {
        if (dirty_) Recompute();
        return *this;
    }
    void Recompute() const;
    void ListWatched();
    const Mat4& LocalMatrix() const;
    /// The world position alone, as `Recompute` makes it to the bit: the soft body asks for every node's position
    /// at every tick, and its matrix seldom.
    void ComputePosition() const;

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};

    /// The local pose as a matrix, kept while the local pose stays: a child of a moving car recomputes only the
    /// product with its parent's matrix.
    mutable Mat4 localMatrix_{1};
    mutable bool localStale_ = true;
    /// The inverse of `localToWorld_`, made when first asked for after a move: bodies ask it for every node.
    mutable Mat4 worldToLocal_{1};
    mutable bool inverseStale_ = true;
    mutable Vec3 worldPosition_{0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1};
    mutable Mat4 localToWorld_{1};
};

}  // namespace engine
