#include "framework/ui/layout/endless_rotation.h"

#include "engine/scene/object.h"

namespace framework {

void EndlessRotation::OnCreate() { turnPerFrame_ = engine::FromEuler(speed_); }

void EndlessRotation::SetSpeed(engine::Vec3 degreesPerFrame) {
    speed_ = degreesPerFrame;
    turnPerFrame_ = engine::FromEuler(speed_);
}

void EndlessRotation::OnFrame() { Owner().SetLocalRotation(Owner().LocalRotation() * turnPerFrame_); }

}  // namespace framework
