/*
 * Copies position or rotation from a referenced transform onto the owner, mostly in the late
 * frame, once the frame's own updates have run. `copyPos` finds its source when it needs one, the
 * others use the one they were given, and a missing source leaves the owner as it is.
 */
#include "game/world/movers/followers.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

void copyPos::OnStart() {
    if (noParent) Owner().SetParent(nullptr);
    if (Target()) Owner().SetPosition(target->Position());
}

// A bound target is kept for as long as it resolves; once it is gone, the next call binds the
// loaded car, so a car change needs no event here.
engine::Transform* copyPos::Target() {
    if (engine::Transform* bound = target.Get()) return bound;
    gameplayManager* level = gameplayManager::instance.Get();
    if (!level || !level->loadedcar) return nullptr;
    target = level->loadedcar.Get();
    return target.Get();
}

void copyPos::OnFrame() {
    if (ignore || lateUpdate) return;
    if (engine::Transform* followed = Target()) Owner().SetPosition(followed->Position());
}

void copyPos::OnLateFrame() {
    if (!lateUpdate) return;
    engine::Transform* followed = Target();
    if (!followed) return;
    Owner().SetPosition(followed->Position());
    if (copyRot) Owner().SetRotation(followed->Rotation());
}

void copyRotation::OnLateFrame() {
    if (engine::Transform* source = tr.Get()) Owner().SetLocalEulerAngles(source->LocalEulerAngles());
}

void copyRotationZ::OnLateFrame() {
    engine::Transform* source = tr.Get();
    if (!source) return;
    engine::Vec3 own = Owner().LocalEulerAngles();
    Owner().SetLocalEulerAngles({own.x, own.y, source->LocalEulerAngles().z});
}

// With limits of 0.1 metres and 20 degrees, a rise of 0.05 gives 10 and a rise of 0.3 gives 20. A
// `maxRise` of zero or less gives 0, which avoids dividing by zero.
float PitchForRise(float rise, float maxRise, float maxAngle) {
    if (maxRise <= 0) return 0;
    return maxAngle * std::clamp(rise, -maxRise, maxRise) / maxRise;
}

void angleXPos::OnCreate() {
    if (engine::Transform* followed = target.Get()) initPos = followed->LocalPosition();
}

void angleXPos::OnLateFrame() {
    engine::Transform* followed = target.Get();
    if (!followed) return;
    offsetPos = followed->LocalPosition() - initPos;
    offsetY = maxY > 0 ? std::clamp(offsetPos.y, -maxY, maxY) : 0;
    Owner().SetLocalEulerAngles({PitchForRise(offsetPos.y, maxY, maxAngle), 0, 0});
}
