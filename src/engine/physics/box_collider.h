#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A box in the object's local frame.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}
    Vec3 Centre() const { return centre_; }
    void SetCentre(Vec3 local);
    Vec3 Size() const { return size_; }
    /// Full edge lengths, metres, before the object's scale.
    void SetSize(Vec3 size);

private:
    Vec3 centre_{0};
    Vec3 size_{1};
};

}  // namespace engine
