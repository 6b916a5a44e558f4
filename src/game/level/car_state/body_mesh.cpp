/*
 * Keeps the look of a car's body in step with its state, mostly by writing material properties.
 * Weather, camera view, drone and reset events lead to fresh wetness or a repair, while OnFrame
 * moves the pop-up lamps and drives brake lights, neon and disc glow. The carState helpers compute
 * the next values and this class holds them between frames, with the last written ones kept to
 * skip needless material writes. OnCreate finds the car that the frame steps read; OnStart
 * registers the instance and applies the first full look.
 */
#include "game/level/car_state/body_mesh.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/bots/car/player_identifier.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/scratches/painter_mask.h"
#include "game/level/cameras/camera_change_view_controller.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/car_state/car_state_steps.h"
#include "game/level/config.h"
#include "game/level/gadgets/tire_deformation.h"
#include "game/level/gameplay_manager.h"
#include "game/level/reset_button.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress_service.h"
#include "game/world/weather/clouds.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {
// Being squared, this stands for a colour distance of 1e-5.
constexpr float kColourChange = 1e-10f;  ///< squared distance below which a disc's colour counts as unchanged
}

void bodyMesh::OnCreate() {
    Listen(clouds::OnChangeWeather, &bodyMesh::OnWeatherChanged);
    Listen(clouds::OnChangeCarWet, &bodyMesh::OnWeatherChanged);
    Listen(resetButton::OnResetCar, &bodyMesh::OnCarReset);
    Listen(resetButton::OnResetCarDelayEvent, &bodyMesh::repair);
    Listen(CameraChangeViewController::OnChangeCameraView, &bodyMesh::OnCameraView);
    Listen(levelCameras::OnEnableDron, &bodyMesh::OnDroneSwitched);
    // A car shown where nobody drives rests: no brake lights, no neon.
    if (!gameplayManager::instance) garageMode = true;
    // The controller is looked for up the parents first, then on the root object. It may still be
    // missing, so later uses test car_ again.
    car_ = Owner().GetInParent<drive::CarController>();
    if (!car_) car_ = Owner().Root().Get<drive::CarController>();
    if (drive::CarController* car = car_.Get()) {
        // The wheel is ignored: each report adds one physics step's worth of dirt to the whole
        // body.
        car->OnSkidOnDirt.Add(this, [this](drive::CarWheel&) { addDirtToCar(); });
        // Traffic and bots tell the player's car by this mark.
        if (!car->Owner().Get<PlayerIdentifier>()) car->Owner().Add<PlayerIdentifier>();
    }
    WriteDirt();
    if (tailLampMat) tailLampMat->SetColor("_Color", tailLampDim);
}

void bodyMesh::OnStart() {
    instance = this;
    // The store shows every car as it comes; elsewhere the car wears its slot's saved look.
    GameContext* context = GameContext::Instance.Get();
    if (!storeMode && context && context->PlayerProgressService && context->PlayerProgressService->Progress)
        SetUpCustomisation(context->GetCarCustomizationData(config::curcar, config::curslot));
    if (softTyres && !garageMode && !storeMode) loadSoftTires();
    setMats();
    // A car made in the rain, at a car change or a respawn into another scene, is wet from its first frame.
    ChangeWetMaterial(_isFreeCam);
    if (garageMode)
        for (auto& flare : backlights)
            if (engine::MeshRenderer* glow = flare.Get()) glow->Owner().SetActive(false);
}

void bodyMesh::OnDestroy() {
    // Clears the registration only if it is still this body's. When a replacement has started
    // before this one is destroyed, the newer body stays registered.
    if (instance.Get() == this) instance = {};
}

void bodyMesh::setMats() {
    // The scratch painter is a shared instance, so it is pointed at this body's material and
    // wiped, or marks made on the previous car would carry over.
    if (PainterMask* scratches = PainterMask::instance.Get()) {
        scratches->mat = bodyMat;
        scratches->clearTexture();
    }
    if (!bodyMat) return;
    // The two scratch settings go together: a car listed in turnedScratchCars gets the turn flag
    // and the turned scale, any other gets 0 and the normal scale.
    bool turned = std::find(turnedScratchCars.begin(), turnedScratchCars.end(), curCar) != turnedScratchCars.end();
    bodyMat->SetFloat("_ScratchesTurn", turned ? 1.0f : 0.0f);
    bodyMat->SetVector("_ScratchesScale", turned ? kTurnedScratchScale : kScratchScale);
}

void bodyMesh::OnCarReset() {
    // Without a camera controller the view is "none".
    cameraState = static_cast<int>(CameraChangeViewController::GetCameraState());
    ChangeWetMaterial(_isFreeCam);
}

void bodyMesh::OnCameraView(CameraState state) { OnCameraViewChanged(static_cast<int>(state)); }

void bodyMesh::OnCameraViewChanged(int state) {
    cameraState = state;
    // Passes the stored drone flag, so a view change or a reset during a drone flight does not
    // lose the free-camera wetness.
    ChangeWetMaterial(_isFreeCam);
}

void bodyMesh::OnDroneSwitched(bool flying) {
    _isFreeCam = flying;
    ChangeWetMaterial(flying);
}

void bodyMesh::OnFrame() {
    if (storeMode) return;
    checkLightsStatus();
    backLighting();
    neonShining();
    brakinGlowing();
}

void bodyMesh::checkLightsStatus() {
    if (!haveMovebleLights) return;
    float delta = engine::Time::Delta();
    for (size_t i = 0; i < 2; ++i) {
        bool open = lightsIsOpen[i];
        float angle =
            carState::PopUpLampAngle(lightsOpenValue[i], open, isLightsUp, lightsOpenValueMin, lightsOpenSpeed, delta);
        lightsOpenValue[i] = angle;
        // A lamp lights once fully open, and goes dark before it starts to close.
        bool lit = open && angle == lightsOpenValueMin;
        // The material is swapped only when the lit state changes. That state comes from an exact
        // comparison, so the lamp's angle has to land on lightsOpenValueMin itself, not merely
        // near it.
        if (lit != headLightEnabled[i] && i < lightsRend.size())
            if (engine::MeshRenderer* lamp = lightsRend[i].Get()) {
                // Makes room for the slot: with one material and idLightsMat 3 the list grows to
                // four, leaving slots 1 and 2 empty.
                if (lamp->materials.size() <= static_cast<size_t>(idLightsMat))
                    lamp->materials.resize(static_cast<size_t>(idLightsMat) + 1);
                lamp->materials[static_cast<size_t>(idLightsMat)] = lit ? openLightsMat : defLightsMat;
            }
        headLightEnabled[i] = lit;
    }
    // Pods alternate between the two lamp angles: pods 0 and 2 take the first, 1 and 3 the second.
    for (size_t i = 0; i < movebleLight.size(); ++i)
        if (engine::Transform* pod = movebleLight[i].Get()) pod->SetLocalEulerAngles({lightsOpenValue[i % 2], 0, 0});
}

void bodyMesh::backLighting() {
    if (garageMode) return;
    drive::CarController* car = car_.Get();
    // Any non-zero brake or handbrake aims for full brightness, however light the press. Without a
    // car the lights fade out.
    bool braking = car && (car->input.brake != 0 || car->input.handbrake != 0);
    backlightBrightnessVal = carState::SmoothDamp(backlightBrightnessVal, braking ? 1.0f : 0.0f, refBacklights,
                                                  dampBacklights, engine::Time::Delta());
    // Once the eased value stops changing, the materials are left alone.
    if (backlightBrightnessVal == latestBacklightColor) return;
    latestBacklightColor = backlightBrightnessVal;
    brakeColor.x = backlightBrightnessVal;
    for (auto& flare : backlights)
        if (engine::MeshRenderer* glow = flare.Get())
            for (auto& material : glow->materials)
                if (material) material->SetColor("_Color", brakeColor);
    // The lamp blends between its two colours: 0 gives tailLampDim, 1 gives tailLampBright, 0.5
    // the midpoint.
    if (tailLampMat) tailLampMat->SetColor("_Color", glm::mix(tailLampDim, tailLampBright, backlightBrightnessVal));
}

void bodyMesh::neonShining() {
    if (!useShineOnDrift || !hasAnyNeon || garageMode) return;
    drive::CarController* car = car_.Get();
    // A missing car counts as not drifting.
    neonIntensity = carState::NeonIntensity(neonIntensity, car && car->Drifting(), engine::Time::Delta());
}

void bodyMesh::brakinGlowing() {
    if (discSeparateWheels.empty()) return;
    drive::CarController* car = car_.Get();
    float delta = engine::Time::Delta();
    for (size_t i = 0; i < discGlow.size(); ++i) {
        // With no car or no wheel at this index, discGlow keeps its previous value and the easing
        // goes on towards that.
        if (car && i < car->wheels.size())
            if (drive::CarWheel* wheel = car->wheels[i].Get()) discGlow[i] = wheel->BrakeGlow();
        glowVal[i] = carState::DiscGlow(glowVal[i], discGlow[i], i < 2, delta);
        engine::Vec4 colour = carState::DiscGlowColour(glowVal[i], brakeGlowLatest[i]);
        // Measured from the last colour written, not from last frame's, so a slow drift adds up
        // until it passes the threshold instead of being skipped for good.
        engine::Vec4 change = colour - brakeGlowLatest[i];
        if (glm::dot(change, change) < kColourChange) continue;
        brakeGlowLatest[i] = colour;
        if (i < discSeparateWheels.size() && discSeparateWheels[i])
            discSeparateWheels[i]->SetColor("_EmissionColor", colour);
    }
}

void bodyMesh::ChangeWetMaterial(bool isFreeCam) {
    // The front glass is the one material this step requires; a body without it takes no wetness
    // at all, paint included.
    if (!glassFrontMat) return;
    latestWet = clouds::GetWet();
    carWet = clouds::GetCarWet();
    float bodyGlassSpecular = glassBodyMat ? glassBodyMat->GetFloat("_Specular", 1) : 0;
    carState::Wetness wet = carState::WetnessOf(carWet, cameraState == -1, isFreeCam,
                                                glassFrontMat->GetFloat("_Specular", 1), bodyGlassSpecular);
    glassFrontMat->SetFloat("_Wet", wet.windscreen);
    // The result goes to _SpecularUniq while the input is read from _Specular, so repeated calls
    // start from the same base and do not build on their own output.
    glassFrontMat->SetFloat("_SpecularUniq", wet.glassHighlight);
    if (glassBodyMat) {
        glassBodyMat->SetFloat("_Wet", wet.bodyGlass);
        glassBodyMat->SetFloat("_SpecularUniq", wet.glassHighlight);
    }
    for (auto* material : {&bodyMat, &rimsMat, &rubberMat})
        if (*material) (*material)->SetFloat("_Wet", wet.paint);
}

void bodyMesh::addDirtToCar() {
    // The physics step serves as the length of the skid being reported.
    carDirt = carState::DirtAfterSkid(carDirt, engine::Time::PhysicsStep());
    WriteDirt();
}

void bodyMesh::WriteDirt() {
    for (auto* material : {&bodyMat, &rimsMat, &rubberMat})
        if (*material) (*material)->SetFloat("_Dirt", carDirt);
}

void bodyMesh::repair() {
    carDirt = 0;
    WriteDirt();
    if (deformationTest* owner = Owner().Root().Get<deformationTest>()) owner->glasRestore();
    // The painter may by now be working on another body's material; the comparison keeps this
    // repair from wiping that car's scratches.
    if (PainterMask* scratches = PainterMask::instance.Get(); scratches && scratches->mat == bodyMat)
        scratches->clearTexture();
    // The soft tyres come back round; one this body let down stays punctured until the car is replaced.
    for (auto& soft : softTires)
        if (TireDeformation* tyre = soft.Get()) tyre->Restore();
}

void bodyMesh::ShowMessage(const char* templatePath) {
    // Looks the template up first, so a path with no template shows nothing.
    if (engine::Object* parent = messageParent.Get())
        if (engine::Resources::FindTemplate(templatePath)) engine::Instantiate(templatePath, parent);
}

void bodyMesh::explodeRubber(int n) {
    // The sign is tested before the cast to size_t, where -1 would become a huge index. A tyre
    // already burst returns here, so its message appears once per puncture.
    if (n < 0 || n >= static_cast<int>(explodedRubber.size()) || explodedRubber[static_cast<size_t>(n)]) return;
    explodedRubber[static_cast<size_t>(n)] = true;
    drive::CarController* car = car_.Get();
    // Checked separately, because the car may have fewer wheels than explodedRubber has entries.
    if (car && n < static_cast<int>(car->wheels.size()))
        if (drive::CarWheel* wheel = car->wheels[static_cast<size_t>(n)].Get()) wheel->Deflate();
    if (TireDeformation* soft = softTires[static_cast<size_t>(n)].Get()) soft->inflated = false;
    // The wheel number is part of the template name: wheel 2 appends "2" to kFlatTyreMessage.
    if (engine::Object* parent = messageParent.Get()) engine::Instantiate(kFlatTyreMessage + std::to_string(n), parent);
}

void bodyMesh::InflateRubber(int n) {
    if (n < 0 || n >= static_cast<int>(explodedRubber.size())) return;
    // Clearing the mark lets this tyre burst, and be announced, again. There is no test for a tyre
    // that is already inflated; the same state is just written once more.
    explodedRubber[static_cast<size_t>(n)] = false;
    drive::CarController* car = car_.Get();
    if (car && n < static_cast<int>(car->wheels.size()))
        if (drive::CarWheel* wheel = car->wheels[static_cast<size_t>(n)].Get()) wheel->Inflate();
    if (TireDeformation* soft = softTires[static_cast<size_t>(n)].Get()) soft->inflated = true;
}
