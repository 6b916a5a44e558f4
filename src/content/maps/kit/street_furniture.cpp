/*
 * Builds each kind of street prop from a few tinted boxes, cylinders and balls appended to a
 * shared batch. One switch picks the parts, given in the prop's own frame, and a small helper
 * turns and moves them into the world. Heights count from the prop's given position; no ground is
 * sampled and no collider is made.
 */
#include "content/maps/kit/street_furniture.h"

#include <cmath>

#include "content/shapes/mesh_builder.h"

namespace content::kit {

namespace {

const engine::Vec4 kPaintedSteel{0.22f, 0.26f, 0.28f, 1};
const engine::Vec4 kLampGlow{1.0f, 0.93f, 0.72f, 1};
const engine::Vec4 kTimber{0.56f, 0.38f, 0.22f, 1};
const engine::Vec4 kHydrantRed{0.78f, 0.12f, 0.08f, 1};
const engine::Vec4 kBollardWhite{0.9f, 0.9f, 0.86f, 1};
const engine::Vec4 kSignalRed{0.9f, 0.15f, 0.1f, 1};
const engine::Vec4 kSignalGreen{0.2f, 0.8f, 0.35f, 1};
const engine::Vec4 kBark{0.36f, 0.27f, 0.2f, 1};
const engine::Vec4 kLeaves{0.3f, 0.48f, 0.22f, 1};

// Holds references only, so it must not outlive the batch and prop it was made from. Box and Ball
// take the centre of their shape, but Post takes its foot.
struct Maker {
    PropBatch& batch;
    const StreetProp& prop;
    /// A point `local` in the prop's own frame.
    engine::Vec3 At(engine::Vec3 local) const {
        // Turns about the vertical, with facing measured right of +z: at 90 degrees the local
        // point (0, 0, 1) lands at (1, 0, 0) from the prop.
        float yaw = glm::radians(prop.facing);
        return prop.at + engine::Vec3(local.x * std::cos(yaw) + local.z * std::sin(yaw), local.y,
                                      -local.x * std::sin(yaw) + local.z * std::cos(yaw));
    }
    void Box(engine::Vec3 local, engine::Vec3 size, engine::Vec4 tint, float bevel = 0) {
        // Taken before the shape is appended, so that the tint starts at its first vertex.
        size_t first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Box(size, bevel, {.at = At(local), .euler = {0, prop.facing, 0}});
        batch.Tint(first, tint);
    }
    void Post(engine::Vec3 local, float radius, float height, engine::Vec4 tint, int sides = 8) {
        size_t first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh())
            .Cylinder(radius, height, sides, {.at = At(local + engine::Vec3(0, height * 0.5f, 0))});
        batch.Tint(first, tint);
    }
    void Ball(engine::Vec3 local, float radius, engine::Vec4 tint) {
        size_t first = batch.Mesh().positions.size();
        MeshBuilder(batch.Mesh()).Sphere(radius, 6, {.at = At(local)});
        batch.Tint(first, tint);
    }
};

}  // namespace

void StreetFurniture(PropBatch& batch, const StreetProp& prop) {
    Maker make{batch, prop};
    switch (prop.thing) {
        case StreetThing::LampPost:
            make.Post({0, 0, 0}, 0.09f, 6.5f, kPaintedSteel);
            // The arm runs from the post's axis to z = 1.6, on the side the prop faces.
            make.Box({0, 6.45f, 0.8f}, {0.08f, 0.08f, 1.6f}, kPaintedSteel);
            make.Box({0, 6.35f, 1.55f}, {0.3f, 0.14f, 0.6f}, kPaintedSteel);
            // Its underside is at 6.255 and the housing's at 6.28, so the glowing plate shows from
            // below.
            make.Box({0, 6.27f, 1.55f}, {0.24f, 0.03f, 0.5f}, kLampGlow);
            break;
        case StreetThing::TrafficLight:
            make.Post({0, 0, 0}, 0.08f, 3.2f, kPaintedSteel);
            make.Box({0, 3.55f, 0}, {0.32f, 0.9f, 0.28f}, kPaintedSteel);
            // The housing's front is at z = 0.14 and the lamps reach 0.17; set any deeper than 3
            // cm, they would vanish inside it.
            make.Box({0, 3.8f, 0.15f}, {0.18f, 0.18f, 0.04f}, kSignalRed);
            make.Box({0, 3.3f, 0.15f}, {0.18f, 0.18f, 0.04f}, kSignalGreen);
            break;
        case StreetThing::Bench:
            make.Box({0, 0.45f, 0}, {1.8f, 0.06f, 0.45f}, kTimber);
            make.Box({0, 0.75f, -0.22f}, {1.8f, 0.35f, 0.05f}, kTimber);
            make.Box({-0.8f, 0.22f, 0}, {0.06f, 0.45f, 0.45f}, kPaintedSteel);
            make.Box({0.8f, 0.22f, 0}, {0.06f, 0.45f, 0.45f}, kPaintedSteel);
            break;
        case StreetThing::Bin:
            make.Post({0, 0, 0}, 0.28f, 0.9f, kPaintedSteel, 10);
            make.Post({0, 0.9f, 0}, 0.3f, 0.06f, kBollardWhite, 10);
            break;
        case StreetThing::Hydrant:
            make.Post({0, 0, 0}, 0.13f, 0.65f, kHydrantRed, 10);
            make.Ball({0, 0.68f, 0}, 0.14f, kHydrantRed);
            make.Box({0, 0.42f, 0}, {0.42f, 0.09f, 0.09f}, kHydrantRed);
            break;
        case StreetThing::Bollard:
            make.Post({0, 0, 0}, 0.1f, 0.95f, kPaintedSteel, 10);
            // The band is 5 mm wider in radius than the bollard, which keeps the two surfaces from
            // coinciding.
            make.Post({0, 0.7f, 0}, 0.105f, 0.12f, kBollardWhite, 10);
            break;
        case StreetThing::Tree:
            make.Post({0, 0, 0}, 0.16f, 3.2f, kBark, 7);
            // The crown's lowest point is 4.2 - 1.9 = 2.3 m, so the trunk, 3.2 m tall, ends inside
            // it.
            make.Ball({0, 4.2f, 0}, 1.9f, kLeaves);
            // Scaling by 0.9 darkens the leaves but also takes alpha to 0.9; the added 0.1 brings
            // it back to 1.
            make.Ball({0.7f, 3.6f, 0.4f}, 1.3f, kLeaves * 0.9f + engine::Vec4(0, 0, 0, 0.1f));
            break;
    }
}

}  // namespace content::kit
