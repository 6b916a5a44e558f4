#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// A truck that rolls along its forward axis in fixed steps of 0.002 s, whatever the frame rate; once `move` is
/// cleared it slows to a stop. `repair` puts it back at its start with its first speed and start delay.
class moveFixedUpdate : public engine::Component {
public:
    float speed = 0;      ///< metres per call
    float initSpeed = 0;  ///< `speed` restored by `repair`
    bool move = true;
    float stopSpeed = 0;      ///< speed lost per second once stopped
    engine::Vec3 initPos{0};  ///< world position at creation
    float delay = 2;          ///< seconds of start delay left
    float maxDelay = 2;       ///< seconds
    bool useDelay = false;

    static constexpr float kCallPeriod = 0.002f;  ///< seconds between moves

    void repair();

private:
    void OnCreate() override;
    void OnFrame() override;
};
