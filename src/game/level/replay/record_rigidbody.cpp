/*
 * Appends one transform's local pose to two parallel lists at each physics step and, during
 * playback, writes one stored pose per step to the target transforms, counting steps in `frameN`.
 */
#include "game/level/replay/record_rigidbody.h"

#include <algorithm>

#include "engine/scene/transform.h"

void recordRigidbody::OnPhysicsStep() {
    if (isRecord) {
        if (const engine::Transform* recorded = tr.Get()) {
            localPos.push_back(recorded->LocalPosition());
            localRot.push_back(recorded->LocalEulerAngles());
        }
    }
    if (!isPlay) return;
    const int length = static_cast<int>(std::min(localPos.size(), localRot.size()));
    if (length == 0) {
        isPlay = false;
        return;
    }
    // With three poses, `frameN` 2 turns playback off and still writes pose 2; the clamp below
    // holds a larger `frameN` on the last pose.
    if (frameN >= length - 1) isPlay = false;  // the last pose is still applied below
    Pose(static_cast<size_t>(std::min(frameN, length - 1)));
    ++frameN;
}

void recordRigidbody::Pose(size_t index) {
    for (engine::Ref<engine::Transform>& played : trs)
        if (engine::Transform* target = played.Get()) {
            target->SetLocalPosition(localPos[index]);
            target->SetLocalEulerAngles(localRot[index]);
        }
}

void recordRigidbody::repair() {
    frameN = 0;
    isPlay = false;
    if (!localPos.empty() && !localRot.empty()) Pose(0);
}
