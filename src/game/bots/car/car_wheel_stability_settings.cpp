/*
 * Gives the four wheel colliders named by the car controller curves of one common shape that
 * differ only in stiffness. It runs once at start, so a later change to the stiffness fields shows
 * only after ApplyFrictionCurves is called again.
 */
#include "game/bots/car/car_wheel_stability_settings.h"

#include "game/bots/car/wheel_collider_car_controller.h"

engine::WheelFrictionCurve CarWheelStabilitySettings::CreateStiffCurve(float stiffness) {
    return {.extremumSlip = 0.2f,
            .extremumValue = 1,
            .asymptoteSlip = 0.5f,
            .asymptoteValue = 0.75f,
            .stiffness = stiffness};
}

void CarWheelStabilitySettings::ApplyFrictionCurves() {
    WheelColliderCarController* car = carController.Get();
    if (!car) return;
    engine::WheelFrictionCurve forward = CreateStiffCurve(forwardStiffness);
    // Each corner is tested on its own, so a car lacking one wheel still gets the others tuned.
    for (engine::WheelCollider* wheel : {car->FrontLeftWheel(), car->FrontRightWheel()})
        if (wheel) wheel->sidewaysFriction = CreateStiffCurve(frontSidewaysStiffness);
    for (engine::WheelCollider* wheel : {car->RearLeftWheel(), car->RearRightWheel()})
        if (wheel) wheel->sidewaysFriction = CreateStiffCurve(rearSidewaysStiffness);
    for (engine::WheelCollider* wheel :
         {car->FrontLeftWheel(), car->FrontRightWheel(), car->RearLeftWheel(), car->RearRightWheel()})
        if (wheel) wheel->forwardFriction = forward;
}
