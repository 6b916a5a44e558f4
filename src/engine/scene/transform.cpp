/*
 * Stores each transform's local pose and derives its world pose on demand. Setters write the local
 * values and call Moved, which marks the subtree stale; getters then pull what they need from the
 * parent, recomputing up the chain as far as it is stale. Setters that take world values convert
 * them into the parent's frame first. Alongside this, stamps and one shared list of changed
 * watched transforms tell mirrors what to update.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {

// One counter serves all transforms, so two moves do not share a stamp.
static uint64_t nextStamp = 0;
static uint64_t treeStamp = 0;

uint64_t Transform::TreeStamp() { return treeStamp; }
void Transform::NoteTreeChange() { ++treeStamp; }

/// Watched transforms that moved or changed layer since the mirror last looked.
static std::vector<Transform*>& ChangedWatched() {
    static std::vector<Transform*> changed;
    return changed;
}

Transform::~Transform() {
    // Without this the list would hand the mirror a pointer to a destroyed transform. The flag
    // spares unlisted ones the search.
    if (listed_) std::erase(ChangedWatched(), this);
}

void Transform::ListWatched() {
    listed_ = true;
    ChangedWatched().push_back(this);
}

// The list takes over the emptied vector of the caller, and clearing the flags lets each transform
// be listed again at its next move. The pointers are plain, so use them before any of the
// transforms can be destroyed.
void Transform::TakeChangedWatched(std::vector<Transform*>& into) {
    into.clear();
    std::swap(into, ChangedWatched());
    for (Transform* transform : into) transform->listed_ = false;
}

void Transform::AddWatchedInTree(Transform* from, int delta) {
    // A delta of -1 becomes 4294967295, and unsigned wrap-around makes the addition a subtraction:
    // 3 turns into 2.
    for (Transform* at = from; at; at = at->parent_) at->watchedInTree_ += static_cast<uint32_t>(delta);
}

void Transform::Moved() {
    dirty_ = true;
    positionFresh_ = false;
    stamp_ = ++nextStamp;
    NoteWatchedChange();
    for (Object* child : children_) {
        // A child whose world pose is already stale heads a stale subtree (a transform computes its pose only after
        // its parent's), so only the mirrored transforms in it still need to hear of the move: nobody else reads
        // a stamp. A car's drawn pieces are read once a frame and moved at every physics step.
        Transform& below = *child;
        // A stale child whose position was read since the last move still holds a fresh position,
        // which has to be cleared too, or Position() would return the old place.
        if (below.dirty_ && !below.positionFresh_ && below.watchedInTree_ == 0) continue;
        below.Moved();
    }
}

const Mat4& Transform::LocalMatrix() const {
    if (localStale_) {
        // Scales first, then rotates, then translates: with scale 2, no rotation and position
        // (5,0,0), the point (1,0,0) lands on (7,0,0).
        localMatrix_ =
            glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
        localStale_ = false;
    }
    return localMatrix_;
}

void Transform::ComputePosition() const {
    if (parent_) {
        // The last column of the product with the parent's matrix, summed in the order the full product sums it.
        const Mat4& toWorld = parent_->Clean().localToWorld_;
        const Vec4& at = LocalMatrix()[3];
        worldPosition_ = Vec3(toWorld[0] * at[0] + toWorld[1] * at[1] + toWorld[2] * at[2] + toWorld[3] * at[3]);
    } else {
        worldPosition_ = localPosition_;
    }
    // `dirty_` stays set, as the matrix, rotation and scale are still old; asking for one of them
    // runs Recompute.
    positionFresh_ = true;
}

void Transform::Recompute() const {
    const Mat4& local = LocalMatrix();
    // Moved leaves this flag alone; marking it here is enough because WorldToLocal goes through a
    // recompute before it tests the flag.
    inverseStale_ = true;
    if (parent_) {
        const Transform& parent = parent_->Clean();
        localToWorld_ = parent.localToWorld_ * local;
        // Normalized at each level so that rounding errors do not build up down a deep tree.
        worldRotation_ = glm::normalize(parent.worldRotation_ * localRotation_);
        worldScale_ = parent.worldScale_ * localScale_;
        worldPosition_ = Vec3(localToWorld_[3]);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

Mat4 Transform::WorldToLocal() const {
    // Has to come before the test: it may recompute the pose and thereby mark the inverse stale.
    const Mat4& toWorld = LocalToWorld();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(toWorld);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

void Transform::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    localStale_ = true;
    Moved();
}

void Transform::SetLocalRotation(Quat rotation) {
    localRotation_ = glm::normalize(rotation);
    localStale_ = true;
    Moved();
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    localStale_ = true;
    Moved();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    localStale_ = true;
    // One call for both values, so the subtree is walked once instead of twice.
    Moved();
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Vec3 Transform::PositionIn(const Transform& ancestor) const {
    // Starts in the parent's frame and is lifted one level per turn. For a direct child of
    // `ancestor` the loop does not run and the local position comes back unchanged.
    Vec3 position = localPosition_;
    for (const Transform* above = parent_; above != &ancestor; above = above->parent_) {
        if (!above) return ancestor.InverseTransformPoint(Position());
        position = Vec3(above->LocalMatrix() * Vec4(position, 1));
    }
    return position;
}

void Transform::SetPositionIn(const Transform& ancestor, Vec3 position) {
    if (parent_ == &ancestor) return SetLocalPosition(position);
    Mat4 parentIn(1);  // the parent's frame in the ancestor's
    for (const Transform* above = parent_; above != &ancestor; above = above->parent_) {
        if (!above) return SetPosition(ancestor.TransformPoint(position));
        // Each outer matrix goes on the left, so the product maps from the parent's frame out to
        // the ancestor's; its inverse then brings the given position back in.
        parentIn = above->LocalMatrix() * parentIn;
    }
    SetLocalPosition(Vec3(glm::affineInverse(parentIn) * Vec4(position, 1)));
}

void Transform::SetRotation(Quat rotation) {
    // Takes the parent's turn off: with the parent at 30 degrees about one axis and 90 wanted
    // about the same axis, the local rotation is 60.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetPose(Vec3 position, Quat rotation) {
    if (!parent_) return SetLocalPose(position, rotation);
    SetLocalPose(parent_->InverseTransformPoint(position), glm::inverse(parent_->Rotation()) * rotation);
}

void Transform::LookAt(Vec3 target, Vec3 up) { SetRotation(LookRotation(target - Position(), up)); }

int Transform::SiblingIndex() const {
    const std::vector<Object*>& siblings =
        parent_ ? parent_->children_ : static_cast<const Object*>(this)->OwnerScene()->Roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == this) return static_cast<int>(i);
    return 0;
}

Object& Transform::Root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *static_cast<Object*>(at);
}

// Starts at the transform itself, so it also answers true for `ancestor` being this one.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent_)
        if (at == &ancestor) return true;
    return false;
}

Object* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Object* child : children_) {
        if (child->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a failed search below one goes on to the next. For "a/b"
        // with two children "a", the "b" under the second is still found.
        if (Object* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
