/*
 * Moves the owner forward on a fixed timer, while the frame callback adjusts the speed that timer
 * reads.
 */
#include "game/world/movers/move_fixed_update.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

void moveFixedUpdate::OnCreate() {
    initPos = Owner().Position();
    Every("roll", kCallPeriod, kCallPeriod,
          [this] { Owner().SetPosition(Owner().Position() + Owner().Forward() * speed); });
}

void moveFixedUpdate::repair() {
    move = true;
    speed = initSpeed;
    Owner().SetPosition(initPos);
    useDelay = true;
}

void moveFixedUpdate::OnFrame() {
    float dt = engine::Time::Delta();
    // Slowing waits for the delay to run out. With a `stopSpeed` of 0.01, a frame of 0.02 s takes
    // 0.0002 off the speed.
    if (!move && !useDelay) speed = speed > 0 ? speed - dt * stopSpeed : 0;
    if (useDelay) {
        delay -= dt;
        if (delay <= 0) {
            delay = maxDelay;
            useDelay = false;
        }
    }
}
