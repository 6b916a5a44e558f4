/*
 * Helpers that write positions into a car's hierarchy when called. `change` sets the height of
 * every wheel collider car by car, while `place` finds one car's wheels by the holders' names and
 * child order, hooks the followers and beam to one axle, and moves the part there. Child order
 * matters: indices 0 and 1 are the front pair, 2 and 3 the rear.
 */
#include "game/level/gadgets/wheel_setup_tools.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/damage/visuals/copy_pos_between.h"
#include "game/world/movers/followers.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {

constexpr const char* kColliders = "Wheel Colliders";
constexpr const char* kModels = "Wheel Models";
constexpr int kWheels = 4;

// `front` and `rear` are z offsets for the two axles and `down` is the y offset, so a negative
// `down` lowers the part.
struct ModelOffsets {
    float front, rear, down;  ///< metres before scaling
};
/// Measured on the three suspension parts as they were modelled.
constexpr std::array<ModelOffsets, 3> kModelOffsets = {
    {{-1.336307f, 1.314715f, -0.31858f}, {-1.62081f, 1.451206f, -0.4699f}, {-1.349041f, 1.27775f, -0.3131495f}}};

}  // namespace

void wheelsHeightChange::change() {
    const std::vector<engine::Object*>& cars = Owner().Children();
    for (size_t i = 0; i < cars.size(); ++i) {
        // A car beyond the end of `height` is skipped just like one with 0, so 0 cannot be used as
        // a real height.
        if (i >= height.size() || height[i] == 0) {
            engine::Log::Info("empty one");
            continue;
        }
        engine::Object* colliders = cars[i]->Find(kColliders);
        if (!colliders) continue;
        for (engine::Object* wheel : colliders->Children()) {
            engine::Vec3 at = wheel->LocalPosition();
            wheel->SetLocalPosition({at.x, height[i], at.z});
        }
    }
}

// Type 0 on the front axle gives (0, -0.31858, -1.336307).
engine::Vec3 suspensionAutoPos::Offset(int type, bool front) {
    if (type < 0 || type >= static_cast<int>(kModelOffsets.size())) return engine::Vec3(0);
    const ModelOffsets& offsets = kModelOffsets[static_cast<size_t>(type)];
    return {0, offsets.down, front ? offsets.front : offsets.rear};
}

// `left` and `right` index the wheel arrays, which `place` must have filled. The copier goes on
// the grandparent; without one nothing is made and an earlier copier stays.
void suspensionAutoPos::FitBeam(size_t left, size_t right) {
    engine::Object* above = Owner().Parent();
    engine::Object* holder = above ? above->Parent() : nullptr;
    if (!holder) return;
    // Removing the earlier copier first keeps repeated calls from stacking several on the same
    // beam.
    if (copyPosBetween* earlier = cpb.Get()) engine::Destroy(*earlier);
    auto* leftMount = static_cast<engine::Object*>(wheelColliders[left].Get());
    auto* rightMount = static_cast<engine::Object*>(wheelColliders[right].Get());
    cpb = holder->Add<copyPosBetween>([&](copyPosBetween& copier) {
        copier.beam = beam;
        copier.wheels = {leftMount->Get<drive::CarWheel>(), rightMount->Get<drive::CarWheel>()};
        copier.p1 = wheels[left];
        copier.p2 = wheels[right];
        copier.replaceWheelCamber = true;
    });
}

void suspensionAutoPos::place() {
    // Climbs the parents only while no car is set, and stops at the nearest one that has a
    // controller.
    for (engine::Object* above = Owner().Parent(); above && !car; above = above->Parent())
        car = above->Get<drive::CarController>();
    drive::CarController* controller = car.Get();
    if (!controller) return;
    engine::Object* models = controller->Owner().Find(kModels);
    engine::Object* colliders = controller->Owner().Find(kColliders);
    // Checked before any reference is stored, so an incomplete car leaves the earlier wheels and
    // the part's position as they were.
    if (!models || !colliders || models->Children().size() < kWheels || colliders->Children().size() < kWheels) return;
    wheelsHolder = models;
    wheelsColliderHolder = colliders;
    for (size_t i = 0; i < kWheels; ++i) {
        wheels[i] = models->Children()[i];
        wheelColliders[i] = colliders->Children()[i];
    }
    size_t left = front ? 0 : 2, right = left + 1;
    if (copyPos* follower = flHolder.Get()) follower->target = wheels[left];
    if (copyPos* follower = frHolder.Get()) follower->target = wheels[right];
    if (beam) FitBeam(left, right);
    engine::Vec3 middle = (wheels[left]->Position() + wheels[right]->Position()) * 0.5f;
    engine::Vec3 scale = Place().LocalScale();
    engine::Vec3 offset = Offset(type, front);
    // The offset follows world axes, not the car's heading. At scale 2, type 0 in front moves the
    // part by -0.637 in y and -2.673 in z.
    Place().SetPosition(middle + engine::Vec3(0, offset.y * scale.y, offset.z * scale.z));
}
