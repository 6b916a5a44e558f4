#include "game/damage/visuals/stop_rotation.h"

#include <cmath>

#include "engine/scene/object.h"
#include "game/softbody/collision/simulate_single.h"

namespace {
constexpr float kEpsilon = 1e-5f;  ///< below this length a twist is no turn at all
}

engine::Quat stopRotation::WithoutSpin(engine::Quat rotation) {
    engine::Quat twist(rotation.w, rotation.x, 0, 0);
    float length = std::sqrt(twist.w * twist.w + twist.x * twist.x);
    twist = length < kEpsilon ? engine::Quat(1, 0, 0, 0) : engine::Quat(twist.w / length, twist.x / length, 0, 0);
    return rotation * glm::inverse(twist);
}

void stopRotation::Attach() {
    firstFrame = false;
    // The calliper sits two levels below the wheel that spins: wheel > tyre > calliper.
    engine::Object* tyre = Owner().Parent();
    engine::Object* spinning = tyre ? tyre->Parent() : nullptr;
    if (!spinning || !spinning->Parent()) return;
    engine::Object& made = engine::NewObject("holderCaliper", spinning);
    made.SetLocalPose(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    made.SetParent(spinning->Parent());
    Owner().SetParent(&made);
    holder = made;
    wheel = *spinning;
    // The wheel's soft node hides the calliper with its wheel when the wheel is torn off.
    for (simulateSingle* node : Owner().Root().GetAllInChildren<simulateSingle>(true))
        if (node->wheelModel.Get() == spinning) node->Caliper = made;
}

void stopRotation::OnLateFrame() {
    if (firstFrame) {
        Attach();
        return;
    }
    engine::Object* follower = holder.Get();
    engine::Object* followed = wheel.Get();
    if (!follower || !followed) return;
    follower->SetLocalPose(followed->LocalPosition(), WithoutSpin(followed->LocalRotation()));
}
