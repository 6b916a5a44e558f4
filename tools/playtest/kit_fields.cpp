#include "playtest/kit_fields.h"

#include <algorithm>
#include <cmath>

#include "engine/math/units.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/dashboard/kit_dashboard_feed.h"
#include "game/kitcar/effects/kit_skid_controller.h"
#include "playtest/script.h"

namespace playtest {

namespace {

KitCarController* SceneKitCar() {
    for (engine::Object* root : engine::Scenes::Active().Roots())
        if (KitCarController* found = root->GetInChildren<KitCarController>(true)) return found;
    return nullptr;
}

/// Forward speed, km/h: negative while reversing.
float Kmh(const KitCarController& car) { return car.localVelocity.z * engine::kKmhPerMetrePerSecond; }

const char* SignalName(Enums::TurnSignal signal) {
    switch (signal) {
        case Enums::TurnSignal::Left:
            return "left";
        case Enums::TurnSignal::Right:
            return "right";
        case Enums::TurnSignal::All:
            return "all";
        case Enums::TurnSignal::Off:
            break;
    }
    return "off";
}

/// "kit": {"ready", "kmh" (forward, negative reversing), "speed" (km/h either way), "gear" as the dashboard shows
/// it and "gearNumber" (1 up), "rpm", "throttle", "brake", "clutch", "onAir", "motorTorque" and
/// "brakeTorque" (N m over the four wheels), "resistance" (N of air and rolling resistance), "skid" (the overall skid
/// 0..1), "tyreTemp" (0..1), "ground" (the main ground's name), "skidPairs" (vertex pairs in all strips), "skidPieces"
/// (strip pieces laid, breaks included), "dust" (effects in the pool), "burnout" (the strongest smoke rate), "signal",
/// "position", "upright", "nan" (whether any figure of the car is not a number)}.
void KitReport(Json& report) {
    const KitCarController* car = SceneKitCar();
    if (!car) return;
    Json& kit = report["kit"];
    kit["ready"] = car->Ready();
    if (!car->Ready()) return;
    kit["kmh"] = Kmh(*car);
    kit["speed"] = car->rb ? glm::length(car->rb->Velocity()) * engine::kKmhPerMetrePerSecond : 0.0f;
    kit["gear"] = KitDashboardFeed::GearText(*car);
    kit["gearNumber"] = car->currentGear + 1;
    kit["rpm"] = car->EngineRpm;
    kit["throttle"] = car->Throttle;
    kit["brake"] = car->ActiveBrakeRate;
    kit["clutch"] = car->CR;
    kit["onAir"] = car->isCarOnAir;
    float motor = 0, brake = 0;
    for (const auto& wheel : car->wheelProperties.wheelColliders) {
        motor += wheel->motorTorque;
        brake += wheel->brakeTorque;
    }
    kit["motorTorque"] = motor;
    kit["brakeTorque"] = brake;
    kit["resistance"] = car->totalResistance;
    const SkidData& skid = car->wheelProperties.skidData;
    kit["skid"] = skid.avg;
    kit["tyreTemp"] = skid.tireAvgTemp;
    kit["ground"] = skid.mainMaterial ? skid.mainMaterial->Name : "";
    int pairs = 0, pieces = 0;
    if (engine::Object* holder = engine::FindByName("SkidmarksController"))
        for (const KitSkidController* strip : holder->GetAllInChildren<KitSkidController>(true)) {
            pairs += static_cast<int>(strip->sd.verticies.size() / 2);
            for (size_t i = 0; i + 1 < strip->sd.unconnecteds.size(); i += 2) pieces += strip->sd.unconnecteds[i];
        }
    kit["skidPairs"] = pairs;
    kit["skidPieces"] = pieces;
    kit["dust"] = car->wheelProperties.TireParticleSytems.vfxs.size();
    float burnout = 0;
    if (car->TireBurnOutParticleSystem)
        for (const engine::ParticleEmitter* smoke :
             car->TireBurnOutParticleSystem->GetAllInChildren<engine::ParticleEmitter>(true))
            burnout = std::max(burnout, smoke->rate);
    kit["burnout"] = burnout;
    kit["signal"] = SignalName(car->TurnSignalStatus);
    const engine::Vec3 at = car->Owner().Position();
    kit["position"] = {at.x, at.y, at.z};
    kit["upright"] = car->Owner().Up().y;
    bool nan = false;
    for (float figure : {car->EngineRpm, car->CR, car->localVelocity.x, car->localVelocity.z, at.x, at.y, at.z})
        nan |= !std::isfinite(figure);
    for (const auto& wheel : car->wheelProperties.wheelColliders)
        nan |= !std::isfinite(wheel->brakeTorque) || !std::isfinite(wheel->motorTorque);
    kit["nan"] = nan;
}

/// {"kitUntil": {"kmh": v, "within": s, "below": b}}: runs frames until the kit car's forward speed reaches v km/h
/// (rising to it, or with "below" true falling to it); fails after s seconds.
StepResult KitUntil(Runner& runner, const Json& value) {
    const KitCarController* car = SceneKitCar();
    if (!car) return "this scene has no kit car";
    const float target = value.value("kmh", 100.0f);
    const double within = value.value("within", 60.0);
    const bool below = value.value("below", false);
    const double frame = 1.0 / runner.settings().fps;
    for (double waited = 0; waited <= within; waited += frame) {
        const float kmh = Kmh(*car);
        if (below ? kmh <= target : kmh >= target) return {};
        runner.Wait(frame);
    }
    return "the kit car did not reach " + std::to_string(target) + " km/h in " + std::to_string(within) + " s";
}

}  // namespace

void AddKitFields() {
    Runner::AddStep("kitUntil", Takes::Object, KitUntil);
    Runner::AddField(KitReport);
}

}  // namespace playtest
