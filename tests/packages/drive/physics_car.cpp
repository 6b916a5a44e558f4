/*
 * Builds a saloon and a long flat ground out of engine objects and drives them through the
 * engine's own frame loop. The constructor sets the global physics state, then creates the ground,
 * the hull, the four wheels, the rigid body and the controller. Place writes a pose and matching
 * speeds, and Step hands over the input and runs one frame. Gravity, layer collisions and the
 * physics step belong to the whole engine, so two cars with different steps cannot run side by
 * side.
 */
#include "physics_car.h"

#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"
#include "packages/drive/car_wheel.h"
#include "support/grid_mesh.h"

namespace drive_test {

using engine::Vec3;

namespace {
// The ground is a flat triangle mesh, as a map's is: a strip x -200..200, z -200..5800, long enough for a
// top-speed run, in tiles of this size.
constexpr float kGroundTile = 200;  ///< m
constexpr int kGroundTilesAcross = 2;
// From the origin there are 5800 m ahead, so a 60 s run stays on the ground up to an average of
// about 96 m/s, or 348 km/h.
constexpr int kGroundTilesAlong = 30;
// Place uses this so a car set down with no lift starts near its resting height, and neither drops
// nor springs up.
constexpr float kRestCompression = 0.095f;  ///< m, about where the saloon's springs sit at rest
constexpr float kBodyDrag = 0.01f;          ///< per second, the cars' rigid-body damping
constexpr float kBodyAngularDrag = 0.5f;
constexpr int kHullLayer = 8;  ///< any layer but the ground's: the wheel rays skip the car's own colliders anyway
// In the order of SaloonLayout::Mounts(), since the constructor pairs the two by index.
const char* const kWheelNames[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};

// Turns grid indices into metres. Across, x of 0, 1 and 2 gives -200, 0 and 200. Along, z of 0
// gives -200, so the origin has one tile of ground behind it.
std::shared_ptr<engine::Mesh> FlatStrip() {
    return testing_support::GridMesh(kGroundTilesAcross, kGroundTilesAlong, [](int x, int z) {
        return Vec3((static_cast<float>(x) - kGroundTilesAcross / 2.0f) * kGroundTile, 0,
                    (static_cast<float>(z) - 1) * kGroundTile);
    });
}
}  // namespace

PhysicsCar::PhysicsCar(drive::CarSettings settings, float step, drive::GroundKind kind) : step_(step) {
    engine::Physics::SetGravity({0, -9.81f, 0});
    engine::Physics::ResetLayerCollisions();
    // Must equal the time Step passes to the frame loop, or one frame would not be one physics
    // step.
    engine::Time::SetPhysicsStep(step);

    engine::Object& ground = engine::NewObject("ground");
    ground.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
        collider.SetMesh(FlatStrip());
        // The ground kind travels as the collider material's surface number.
        collider.SetMaterial({.name = "ground", .surface = static_cast<int>(kind)});
    });

    engine::Object& car = engine::NewObject("car");
    engine::Object& hull = engine::NewObject("collider");
    hull.SetParent(&car, false);
    hull.SetLayer(kHullLayer);
    // The box covers 65% of the body's height, raised by half of that so its underside sits
    // exactly at bodyBottom.
    float boxHeight = layout_.size.y * 0.65f;
    hull.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize({layout_.size.x, boxHeight, layout_.size.z});
        box.SetCentre({0, layout_.bodyBottom + boxHeight / 2, 0});
    });
    std::vector<Vec3> mounts = layout_.Mounts();
    engine::Object& holder = engine::NewObject("Wheel Colliders");
    holder.SetParent(&car, false);
    for (size_t i = 0; i < mounts.size(); ++i) {
        engine::Object& wheel = engine::NewObject(kWheelNames[i]);
        wheel.SetParent(&holder, false);
        wheel.SetLocalPosition(mounts[i]);
        wheel.Add<drive::CarWheel>();
    }
    Vec3 size = layout_.size;
    float mass = settings.body.mass;
    body_ = car.Add<engine::RigidBody>([&](engine::RigidBody& body) {
        body.SetMass(mass);
        // Puts the centre of mass at the object's origin, so layout heights are measured from it
        // and Position() matches the pose set in Place.
        body.SetCentreOfMass({0, 0, 0});
        // Inertia of a solid box of the full body size, not of the lower collision box. With 1200
        // kg and 2 x 1 x 4 m it is 1700, 2000 and 500 kg m² about x, y and z. PlainRig uses the
        // same formula, so the two rigs turn alike.
        body.SetInertia(mass / 12 *
                        Vec3(size.y * size.y + size.z * size.z, size.x * size.x + size.z * size.z,
                             size.x * size.x + size.y * size.y));
        body.SetDrag(kBodyDrag);
        body.SetAngularDrag(kBodyAngularDrag);
    });
    controller_ = car.Add<drive::CarController>([&](drive::CarController& c) {
        c.settings = settings;
        // Step supplies the input itself, by writing it to the controller before each frame.
        c.externalInput = true;
    });
}

void PhysicsCar::Place(Vec3 centre, float headingDegrees, float speed, float lift) {
    engine::Object& car = body_->Owner();
    engine::Quat rotation = engine::AngleAxis(headingDegrees, engine::kUp);
    // Puts the wheel mounts one ray length above the ground, less the rest compression. The y of
    // `centre` is not used; height comes from `lift`.
    float height = controller_->Model().RayLength(0) - kRestCompression - layout_.mountHeight;
    car.SetPose({centre.x, height + lift, centre.z}, rotation);
    body_->SetVelocity(rotation * engine::kForward * speed);
    body_->SetAngularVelocity(Vec3(0));
    // Clears what the model kept from the last run before the wheels are given their speed. In the
    // other order the reset could undo it.
    controller_->Model().ResetMotion();
    controller_->Model().SetRolling(speed);
}

void PhysicsCar::Step(const drive::CarInput& input) {
    controller_->input = input;
    // One frame as long as the physics step set in the constructor, so the car advances by exactly
    // one step.
    engine::Loop::Frame(engine::ExactSeconds(step_));
}

Vec3 PhysicsCar::Position() const { return body_->WorldCentreOfMass(); }
engine::Quat PhysicsCar::Rotation() const { return body_->Rotation(); }
Vec3 PhysicsCar::Velocity() const { return body_->Velocity(); }
Vec3 PhysicsCar::AngularVelocity() const { return body_->AngularVelocity(); }

}  // namespace drive_test
