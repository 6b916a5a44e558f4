#include "packages/drive/steering.h"

#include <algorithm>
#include <cmath>

namespace drive {

namespace {
float SpeedShare(const SteeringSettings& steering, float speedKmh) {
    float share = std::clamp(std::fabs(speedKmh) / std::max(1.0f, steering.highSpeedSteerAtSpeed), 0.0f, 1.0f);
    return share * (2 - share);  // narrows early and eases into the high-speed angle
}
}  // namespace

float MaxSteerAngle(const SteeringSettings& steering, float speedKmh) {
    float share = SpeedShare(steering, speedKmh);
    return steering.lowSpeedAngle + (steering.highSpeedSteerAngle - steering.lowSpeedAngle) * share;
}

float SteerTowards(const SteeringSettings& steering, float current, float target, float speedKmh, float dt) {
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
