/*
 * Finds a car's body by a depth-first walk of its object tree and turns the body's mesh bounds
 * into a box in the body's own frame. A missing body or mesh yields the default box, so callers
 * must check `body` before using the sizes.
 */
#include "game/world/common/car_body_box.h"

#include <algorithm>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace {
constexpr float kSideInset = 0.2f;   ///< metres taken off each side
constexpr float kEndInset = 0.7f;    ///< metres taken off each end
constexpr float kMinHalfHeight = 2;  ///< metres up and down from the centre at least
constexpr const char* kBodyName = "body";

engine::Object* FindBody(engine::Object& at) {
    // An object with the right name but no renderer is passed over, and its children are still
    // searched.
    if (at.name == kBodyName && at.Get<engine::MeshRenderer>()) return &at;
    for (engine::Object* child : at.Children())
        if (engine::Object* found = FindBody(*child)) return found;
    return nullptr;
}
}  // namespace

engine::Vec3 CarBodyBox::HalfExtentsFor(engine::Vec3 size) {
    // A body of 2 x 1.4 x 4.6 m gives 0.8, 2 and 1.6: the height's 0.7 is raised to the minimum.
    return {size.x / 2 - kSideInset, std::max(size.y / 2, kMinHalfHeight), size.z / 2 - kEndInset};
}

CarBodyBox CarBodyBox::Of(engine::Object& car) {
    CarBodyBox box;
    engine::Object* body = FindBody(car);
    if (!body) return box;
    const engine::MeshRenderer& renderer = *body->Get<engine::MeshRenderer>();
    if (!renderer.mesh) return box;
    box.body = body;
    engine::Vec3 low = renderer.mesh->BoundsMin(), high = renderer.mesh->BoundsMax();
    box.centre = (low + high) * 0.5f;
    box.halfExtents = HalfExtentsFor(high - low);
    return box;
}
