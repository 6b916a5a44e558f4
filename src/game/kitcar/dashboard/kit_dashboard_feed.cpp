/*
 * Copies a kit car's state into the dashboard's fields once a frame, rounding to whole numbers. It
 * draws nothing itself, and while the car, the panel or the car's readiness is missing the panel
 * keeps its last values.
 */
#include "game/kitcar/dashboard/kit_dashboard_feed.h"

#include <algorithm>
#include <cmath>

#include "engine/math/units.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/dashboard/kit_indicator_panel.h"

namespace {
constexpr float kStanding = 0.5f;  ///< m/s below which a car with its clutch open shows neutral
}

std::string KitDashboardFeed::GearText(const KitCarController& car) {
    // Reverse is tested first, so a car backing slowly without throttle still reads "R". Gears
    // count from 0, so currentGear 0 shows "1".
    if (car.CarDirection == Enums::CarDirection::Backward && car.GearRate < 0) return "R";
    if (std::abs(car.localVelocity.z) < kStanding && car.Throttle == 0) return "N";
    return std::to_string(car.currentGear + 1);
}

void KitDashboardFeed::OnFrame() {
    KitCarController* source = car.Get();
    KitIndicatorPanel* panel = dashboard.Get();
    if (!source || !panel || !source->Ready()) return;
    panel->speed = static_cast<int>(std::lround(std::abs(source->localVelocity.z) * engine::kKmhPerMetrePerSecond));
    panel->rpm = static_cast<int>(std::lround(source->EngineRpm));
    panel->gear = GearText(*source);
    panel->hp = static_cast<int>(std::lround(source->DynamicData.PowerHP));
    panel->torque = static_cast<int>(std::lround(source->DynamicData.EngineTorque));
    panel->maxHp = std::max(1, static_cast<int>(std::lround(source->MaxEnginePower * source->HPMultiplier)));
    panel->maxTorque = std::max(1, static_cast<int>(std::lround(source->MaxTorque)));
    panel->absEnable = source->ABS;
    const SkidData& skid = source->wheelProperties.skidData;
    const float demand = source->MaxBrakeTorque * source->ActiveBrakeRate;
    // The lamp lights when at least one wheel holds less brake torque than the pedal asks for.
    // Without demand it stays dark.
    panel->absInUse = source->ABS && demand > 0 &&
                      std::any_of(skid.bt.begin(), skid.bt.end(), [demand](float held) { return held < demand; });
    // The product is the percentage burnt, cut to a whole number: 255000 * 0.0001 is 25.5, which
    // leaves 75.
    panel->fuelLevel = std::max(0, 100 - static_cast<int>(source->exhaustPatCoEff * fuelPerThrottleStep));
    panel->mainShort = true;
}
