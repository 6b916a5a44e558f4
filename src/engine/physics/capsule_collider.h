#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// A capsule along one local axis; `height` is the full length including both caps.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() : Collider(Kind::Capsule) {}
    Vec3 Centre() const { return centre_; }
    void SetCentre(Vec3 local);
    float Radius() const { return radius_; }
    void SetRadius(float metres);
    float Height() const { return height_; }
    void SetHeight(float metres);
    Axis Direction() const { return axis_; }
    void SetDirection(Axis axis);

private:
    Vec3 centre_{0};
    float radius_ = 0.5f;
    float height_ = 2;
    Axis axis_ = Axis::Y;
};

}  // namespace engine
