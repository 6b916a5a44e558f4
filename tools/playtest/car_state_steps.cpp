#include "playtest/car_state_steps.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "game/damage/visuals/siren_flares.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gameplay_manager.h"
#include "playtest/script.h"

namespace playtest {

namespace {

using engine::Vec3;

constexpr float kSlabThickness = 0.1f;  ///< metres

bodyMesh* LiveState() {
    gameplayManager* driver = gameplayManager::instance.Get();
    engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    return car ? car->GetInChildren<bodyMesh>() : nullptr;
}

/// {"ground": {"kind": 2, "size": [x, z]}}: a thin slab of that ground kind centred under the car, which is lifted
/// onto it.
StepResult Ground(Runner&, const Json& value) {
    gameplayManager* driver = gameplayManager::instance.Get();
    engine::Object* car = driver ? driver->loadedcar.Get() : nullptr;
    if (!car) return "ground is laid under the car, and there is none";
    int kind = value.value("kind", 0);
    Json size = value.value("size", Json::array({30, 30}));
    Vec3 extent(size[0].get<float>(), kSlabThickness, size[1].get<float>());
    engine::Object& slab = engine::NewObject("ground slab");
    slab.SetPose(car->Position() + Vec3(0, kSlabThickness / 2, 0), car->Rotation());
    slab.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize(extent);
        engine::PhysicsMaterial material = box.Material();
        material.surface = kind;
        box.SetMaterial(material);
    });
    car->SetPosition(car->Position() + Vec3(0, kSlabThickness, 0));
    return {};
}

/// {"spikes": n}: wheel n runs over a spike strip.
StepResult Spikes(Runner&, const Json& value) {
    bodyMesh* state = LiveState();
    if (!state) return "the car has no live state";
    state->explodeRubber(value.get<int>());
    return {};
}

void LookReport(Json& report) {
    bodyMesh* state = LiveState();
    if (!state) return;
    Json look;
    look["brakeLight"] = state->backlightBrightnessVal;
    look["discGlow"] = {state->glowVal[0], state->glowVal[1], state->glowVal[2], state->glowVal[3]};
    look["dirt"] = state->carDirt;
    look["wet"] = state->carWet;
    look["flat"] = {state->explodedRubber[0], state->explodedRubber[1], state->explodedRubber[2],
                    state->explodedRubber[3]};
    if (state->haveMovebleLights)
        look["popUpLamps"] = {{"degrees", {state->lightsOpenValue[0], state->lightsOpenValue[1]}},
                              {"lit", {state->headLightEnabled[0], state->headLightEnabled[1]}}};
    if (sirenFlares* siren = sirenFlares::instance.Get()) {
        int lampsOn = 0;
        for (auto& lamp : siren->sirens)
            if (lamp && lamp->ActiveSelf()) ++lampsOn;
        look["siren"] = {{"playing", siren->isPlay}, {"lampsOn", lampsOn}};
    }
    report["look"] = look;
}

}  // namespace

void AddCarStateSteps() {
    Runner::AddStep("ground", Ground);
    Runner::AddStep("spikes", Spikes);
    Runner::AddField(LookReport);
}

}  // namespace playtest
