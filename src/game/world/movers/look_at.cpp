/*
 * Turns the owner to face a target each frame; a missing target leaves its rotation alone.
 */
#include "game/world/movers/look_at.h"

#include "engine/scene/object.h"

void lookAt::OnFrame() {
    if (engine::Transform* seen = target.Get()) Owner().LookAt(seen->Position());
}

void lookAtForward::OnLateFrame() {
    engine::Transform* seen = at.Get();
    if (!seen) return;
    if (!useAxis) {
        Owner().LookAt(seen->Position());
        return;
    }
    engine::Vec3 towards = seen->Position() - Owner().Position();
    Owner().SetRotation(engine::LookRotation(towards, Owner().Forward()));
}

void lookAtX::OnFrame() {
    engine::Transform* seen = target.Get();
    if (!seen) return;
    Owner().LookAt(seen->Position());
    // `LookAt` has just set the whole rotation, so the pitch is read back from it while yaw and
    // roll are zeroed.
    Owner().SetLocalEulerAngles({Owner().LocalEulerAngles().x, 0, 0});
}
