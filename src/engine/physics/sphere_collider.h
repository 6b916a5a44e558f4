#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A sphere in the object's local frame; under a non-uniform scale it takes the largest axis.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}
    Vec3 Centre() const { return centre_; }
    void SetCentre(Vec3 local);
    float Radius() const { return radius_; }
    void SetRadius(float metres);

private:
    Vec3 centre_{0};
    float radius_ = 0.5f;
};

}  // namespace engine
