#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

/// The box of a car's body that world props test against: the body's bounds, a little narrower and shorter than
/// the paint and tall enough each way to reach what lies under and over the car.
struct CarBodyBox {
    engine::Ref<engine::Transform> body;  ///< the car's "body" object; empty when the car has none
    engine::Vec3 centre{0};               ///< in the body's frame
    engine::Vec3 halfExtents{0};          ///< metres

    /// The box of `car`'s body; empty `body` when it has no drawn body.
    static CarBodyBox Of(engine::Object& car);
    /// The half-extents for a body of `size` metres.
    static engine::Vec3 HalfExtentsFor(engine::Vec3 size);
};
