#include "game/damage/visuals/copy_pos_between.h"

#include <algorithm>
#include <cmath>

#include "engine/math/units.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {

constexpr float kCamberHold = 0.05f;     ///< metres a mount may be knocked off its rest before its wheel stops leaning
constexpr float kLooseWheel = 0.15f;     ///< metres off its rest at which a wheel has come loose: the beam freezes
constexpr float kNoLength = 1e-15f;      ///< a product of lengths below this gives no direction to measure against
constexpr float kHalfTurnDegrees = 180;  ///< a beam along the car modelled facing backwards

engine::Vec3 Level(engine::Vec3 position) { return {position.x, 0, position.z}; }

}  // namespace

float copyPosBetween::Tilt(engine::Vec3 span, engine::Vec3 axis, bool firstHigher) {
    float lengths = glm::length(span) * glm::length(axis);
    if (!(lengths >= kNoLength)) return 0;
    // From both the sine and the cosine: an arc cosine alone is a fiftieth of a degree off for a beam lying level.
    float degrees = std::atan2(glm::length(glm::cross(span, axis)), glm::dot(span, axis)) * engine::kDegreesPerRadian;
    return firstHigher ? -degrees : degrees;
}

void copyPosBetween::OnCreate() {
    initalReplaceWheelCamber = replaceWheelCamber;
    if (engine::Transform* drawn = beam.Get()) defScale = drawn->LocalScale();
    if (p1 && p2) defDist = glm::distance(p1->Position(), p2->Position());
    if (wheels.size() >= 2 && wheels[0] && wheels[1]) {
        v1 = Level(wheels[0]->Place().LocalPosition());
        v2 = Level(wheels[1]->Place().LocalPosition());
    }
}

void copyPosBetween::OnStart() {
    gameplayManager* driver = gameplayManager::instance.Get();
    if (!driver) {
        SetEnabled(false);
        return;
    }
    // The car this beam hangs under; the level driver's car stands in for a beam fitted beside the car.
    if (drive::CarController* own = Owner().GetInParent<drive::CarController>())
        carTransform = own->Place();
    else if (drive::CarController* player = driver->car.Get())
        carTransform = player->Place();
}

bool copyPosBetween::WheelsInPlace() {
    if (wheels.size() < 2 || !wheels[0] || !wheels[1]) return true;
    engine::Vec3 v1Upd = Level(wheels[0]->Place().LocalPosition());
    engine::Vec3 v2Upd = Level(wheels[1]->Place().LocalPosition());
    replaceWheelCamber = initalReplaceWheelCamber;
    float knocked = std::max(glm::distance(v1, v1Upd), glm::distance(v2, v2Upd));
    if (knocked > kCamberHold) replaceWheelCamber = false;
    return knocked <= kLooseWheel;
}

void copyPosBetween::Pose(engine::Transform& first, engine::Transform& second, engine::Transform& drawn) {
    drawn.SetPosition((first.Position() + second.Position()) * 0.5f);
    engine::Vec3 axis = xAxis ? carTransform->Forward() : carTransform->Right();
    angle = Tilt(second.Position() - first.Position(), axis, first.LocalPosition().y > second.LocalPosition().y);
    engine::Vec3 rot = drawn.LocalEulerAngles();
    if (xAxis) {
        if (invert) {
            rot = {angle, kHalfTurnDegrees, kHalfTurnDegrees};
        } else {
            angle = -angle;
            rot.x = angle;
        }
    } else {
        rot.z = angle;
    }
    drawn.SetLocalEulerAngles(rot);
    if (!replaceWheelCamber || wheels.size() < 2) return;
    // Our wheel's camber leans its top towards the car, so a beam tilted down to the right leans the left wheel's
    // top inwards and the right one's outwards: the wheels stand square to the beam, and lean from there as set.
    Lean(0, -angle);
    Lean(1, angle);
}

void copyPosBetween::Lean(size_t index, float tilt) {
    drive::CarWheel* wheel = wheels[index].Get();
    if (!wheel) return;
    if (wheel->camber != written[index]) ownCamber[index] = wheel->camber;
    wheel->camber = written[index] = ownCamber[index] + tilt;
}

void copyPosBetween::OnDestroy() {
    // A beam taken away leaves its wheels leaning as they would without it.
    for (size_t index = 0; index < std::min<size_t>(wheels.size(), written.size()); ++index)
        if (drive::CarWheel* wheel = wheels[index].Get())
            if (wheel->camber == written[index]) wheel->camber = ownCamber[index];
}

void copyPosBetween::Stretch(engine::Transform& first, engine::Transform& second, engine::Transform& drawn) const {
    if (!(defDist > 0)) return;
    float coef = glm::distance(first.Position(), second.Position()) / defDist;
    drawn.SetLocalScale(scaeleOnly ? engine::Vec3(defScale.x, coef * defScale.y, defScale.z)
                                   : engine::Vec3(coef * defScale.x, defScale.y, defScale.z));
}

void copyPosBetween::OnLateFrame() {
    if (!carTransform) return;
    if (!WheelsInPlace()) return;
    engine::Transform* first = p1.Get();
    engine::Transform* second = p2.Get();
    engine::Transform* drawn = beam.Get();
    if (!first || !second || !drawn) return;
    if (!scaeleOnly) Pose(*first, *second, *drawn);
    if (scaleMultiplier) Stretch(*first, *second, *drawn);
}
