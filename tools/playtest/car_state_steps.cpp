#include "playtest/car_state_steps.h"

#include <limits>

#include "engine/core/time.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/visuals/siren_flares.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/config.h"
#include "game/level/effects/improved_particles.h"
#include "game/level/effects/neon_rainbow.h"
#include "game/level/effects/nitro_holder.h"
#include "game/level/gadgets/tire_deformation.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/car_customization_data.h"
#include "game/softbody/collision/collision_manager.h"
#include "game/softbody/tyres/deform_tire.h"
#include "playtest/script.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    int kind = WholeField(value, "kind", 0, 0, std::numeric_limits<int>::max());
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

/// How the car sits and corners, sampled after every frame: the body's roll and its sideways acceleration.
struct Feel {
    Vec3 lastVelocity{0};
    bool sampled = false;
    float lateralG = 0;                                  ///< this frame's, of the body's own sideways axis
    float peakLateralG = 0;                              ///< since the last report
    float peakRoll = 0;                                  ///< degrees, since the last report
    float highest = -std::numeric_limits<float>::max();  ///< m, the car's origin at its highest since the last report
    float leastUpright = 1;  ///< the least its up axis' y has been since the last report (below 0: on its roof)
};
Feel& CarFeel() {
    static Feel feel;
    return feel;
}

engine::Object* PlayerCar() {
    gameplayManager* driver = gameplayManager::instance.Get();
    return driver ? driver->loadedcar.Get() : nullptr;
}

float RollDegrees(const engine::Object& car) { return glm::degrees(std::asin(std::clamp(car.Right().y, -1.0f, 1.0f))); }

void SampleFeel() {
    constexpr float kGravity = 9.81f;  ///< m/s²
    Feel& feel = CarFeel();
    engine::Object* car = PlayerCar();
    engine::RigidBody* body = car ? car->Get<engine::RigidBody>() : nullptr;
    float delta = engine::Time::Delta();
    if (!body || delta <= 0) {
        feel.sampled = false;
        return;
    }
    Vec3 velocity = body->Velocity();
    if (feel.sampled) {
        // Smoothed over a fifth of a second, as a passenger feels it, rather than the bumps of single steps.
        constexpr float kFeltOver = 0.2f;  ///< seconds
        float now = glm::dot((velocity - feel.lastVelocity) / delta, car->Right()) / kGravity;
        feel.lateralG += (now - feel.lateralG) * std::min(1.0f, delta / kFeltOver);
        feel.peakLateralG = std::max(feel.peakLateralG, std::abs(feel.lateralG));
        feel.peakRoll = std::max(feel.peakRoll, std::abs(RollDegrees(*car)));
    }
    feel.highest = std::max(feel.highest, car->Position().y);
    feel.leastUpright = std::min(feel.leastUpright, car->Up().y);
    feel.lastVelocity = velocity;
    feel.sampled = true;
}

/// The lowest point of the body shell above the ground under the car's origin, metres.
float BodyClearance(engine::Object& car) {
    engine::Object* shell = car.Find("Car/Chassis/Shell/Parts/body");
    engine::MeshRenderer* drawn = shell ? shell->Get<engine::MeshRenderer>() : nullptr;
    if (!drawn || !drawn->mesh || drawn->mesh->positions.empty()) return 0;
    Vec3 lowest(0, std::numeric_limits<float>::max(), 0);
    for (const Vec3& at : drawn->mesh->positions) {
        Vec3 placed = shell->TransformPoint(at);
        if (placed.y < lowest.y) lowest = placed;
    }
    // Straight down from just under that point, clear of the car itself.
    constexpr float kBelow = 0.005f, kReach = 3;  ///< metres
    engine::RaycastHit ground;
    if (!engine::Physics::Raycast(lowest - Vec3(0, kBelow, 0), Vec3(0, -1, 0), ground, kReach)) return 0;
    return lowest.y - ground.point.y;
}

void FeelReport(Json& report) {
    engine::Object* car = PlayerCar();
    if (!car) return;
    Feel& feel = CarFeel();
    report["feel"] = {{"roll", RollDegrees(*car)},
                      {"peakRoll", feel.peakRoll},
                      {"lateralG", feel.lateralG},
                      {"peakLateralG", feel.peakLateralG},
                      {"clearance", BodyClearance(*car)},
                      {"highest", std::max(feel.highest, car->Position().y)},
                      {"leastUpright", std::min(feel.leastUpright, car->Up().y)}};
    feel.peakRoll = feel.peakLateralG = 0;
    feel.highest = -std::numeric_limits<float>::max();
    feel.leastUpright = 1;
}

/// {"slot_wheels": {"set": s, "rim": r}}: stores a wheel choice in the current car's slot, as the showroom does; the
/// car wears it from its next spawn.
StepResult SlotWheels(Runner&, const Json& value) {
    GameContext* context = GameContext::Instance.Get();
    if (!context || !context->PlayerProgressService) return "there is no save to store the wheels in";
    CarCustomizationData& slot = context->GetCarCustomizationData(config::curcar, config::curslot);
    constexpr int kMost = std::numeric_limits<int>::max();
    if (value.contains("set")) slot.tireN.SetValue(WholeField(value, "set", 0, 0, kMost));
    if (value.contains("rim")) slot.rimsN.SetValue(WholeField(value, "rim", 0, 0, kMost));
    return {};
}

/// The car's effects: exhaust flames (burning, puffs alive), wheels spraying now, the neon (lit, colour).
void EffectsReport(Json& look) {
    engine::Object* car = PlayerCar();
    if (!car) return;
    if (nitroHolder* flames = car->GetInChildren<nitroHolder>()) {
        int puffs = 0;
        for (auto& flame : flames->particles)
            if (engine::ParticleEmitter* emitter = flame.Get()) puffs += emitter->Count();
        look["flames"] = {{"burning", flames->Burning()}, {"puffs", puffs}};
    }
    int spraying = 0;
    for (improvedParticles* spray : car->GetAllInChildren<improvedParticles>())
        for (auto& wheel : spray->particlesSyst)
            if (engine::ParticleEmitter* emitter = wheel.Get(); emitter && emitter->emitting) ++spraying;
    look["spraying"] = spraying;
    if (neonRainbow* neon = car->GetInChildren<neonRainbow>(true))
        look["neon"] = {{"lit", neon->Owner().ActiveInHierarchy()},
                        {"rainbow", neon->useRainbow},
                        {"colour", {neon->col.x, neon->col.y, neon->col.z}}};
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
    int rimsDrawn = 0;
    for (const auto& rim : state->rimsVisuals)
        if (rim && rim->mesh) ++rimsDrawn;
    look["wheels"] = {{"set", state->tyreTypeN}, {"rim", state->rimsN}, {"drawn", rimsDrawn}};
    if (CollisionManager* manager = CollisionManager::instance.Get()) {
        Json open = Json::object();
        for (const auto& joint : manager->DoorJoints())
            if (joint) open[joint->Owner().name] = joint->openVal;  // degrees the player opened it
        look["openParts"] = {{"dotsShown", manager->OpenablesShown()}, {"degrees", open}};
    }
    if (state->softTires[0]) {
        Json flatness = Json::array();
        for (const auto& soft : state->softTires) flatness.push_back(soft ? soft->Flatness() : 0.0f);
        look["softTyres"] = flatness;  // 0 pumped up .. 1 flat
        Json dents = Json::array();
        for (const auto& soft : state->softTires) {
            const DeformTire* tread = soft ? soft->Owner().Get<DeformTire>() : nullptr;
            dents.push_back(tread ? tread->DeepestDent() : 0.0f);
        }
        look["tyreDents"] = dents;  // metres the tread is pushed in where something presses on it
    }
    EffectsReport(look);
    report["look"] = look;
}

}  // namespace

void AddCarStateSteps() {
    Runner::AddStep("ground", Takes::Object, Ground);
    Runner::AddStep("spikes", Takes::Whole, Spikes);
    Runner::AddStep("slot_wheels", Takes::Object, SlotWheels);
    Runner::AddField(LookReport);
    Runner::AddField(FeelReport);
    Runner::AddFrameHook(SampleFeel);
}

}  // namespace playtest
