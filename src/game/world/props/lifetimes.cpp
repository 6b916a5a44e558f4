/*
 * Counts `time` down frame by frame, then destroys the object or switches it off.
 */
#include "game/world/props/lifetimes.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

void timedestroy::OnFrame() {
    if (time > 0) {
        time -= engine::Time::Delta();
        return;
    }
    if (!Owner().Destroying()) engine::Destroy(Owner());
}

void deactiveTime::OnFrame() {
    if (time > 0) {
        time -= engine::Time::Delta();
        return;
    }
    // Refilled before the switch-off, so the next activation starts with a full count.
    time = max;
    Owner().SetActive(false);
}
