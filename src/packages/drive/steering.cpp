#include "packages/drive/steering.h"

#include <algorithm>
#include <cmath>

namespace drive {

namespace {
/// 0 parked .. 1 at and above the high-speed steering speed.
float SpeedShare(const SteeringSettings& steering, float speedKmh) {
    return std::clamp(std::fabs(speedKmh) / std::max(1.0f, steering.highSpeedSteerAtSpeed), 0.0f, 1.0f);
}
}  // namespace

float MaxSteerAngle(const SteeringSettings& steering, float speedKmh) {
    float share = SpeedShare(steering, speedKmh);
    share *= 2 - share;  // the lock narrows early and eases into the high-speed angle
    return steering.lowSpeedAngle + (steering.highSpeedSteerAngle - steering.lowSpeedAngle) * share;
}

float SteerTowards(const SteeringSettings& steering, float current, float target, float speedKmh, float dt) {
    // The pace falls evenly with speed: in town a held key turns the wheels about as fast as ever, while at highway
    // speed a key held for a moment only starts them turning, so that a tap changes lane instead of swerving.
    float share = SpeedShare(steering, speedKmh);
    float speed = steering.steerSpeed + (steering.highSpeedSteerSpeed - steering.steerSpeed) * share;
    bool returning = std::fabs(target) < std::fabs(current) && target * current >= 0;
    if (returning || target * current < 0) speed = std::max(speed, steering.returnSpeed);
    float step = speed * std::max(0.0f, dt);
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

float SensitivityScale(const SteeringSettings& steering, float speedKmh) {
    if (!steering.useSensitivity) return 1;
    float factor = std::max(1.0f, steering.sensitivityFactor);
    return factor / (factor + std::fabs(speedKmh));
}

float WheelSteerAngle(float steerAngle, bool leftWheel, float ackermann) {
    bool inner = (steerAngle > 0) != leftWheel;  // turning right, the right wheel is inside
    return inner ? steerAngle * (1 + ackermann) : steerAngle;
}

}  // namespace drive
