/*
 * Changes the car's glass between whole, cracked and broken by writing to its materials, and puts
 * a crashed car back in a drivable state. The side and front glass have separate materials and
 * flags: the destruct methods show cracks, the Crash methods record the break, and glasRestore
 * undoes both. A repair is a separate path that resets crash flags, engine, body and pose, and
 * does not itself call glasRestore. The car marked as main registers itself as instance for other
 * code to reach.
 */
#include "game/damage/owner/deformation_test.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/damage/owner/glass_restore.h"
#include "game/damage/scratches/painter_mask.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/level/winch/winch_btn.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/world/water/river_flow.h"
#include "packages/drive/car_controller.h"

namespace {
constexpr float kRespawnLift = 1;  ///< metres above a given respawn point that a repaired car is put
}  // namespace

static constexpr float kRestoredSpecular = 0.6f;

void deformationTest::OnCreate() {
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    if (main) instance = this;
}

void deformationTest::OnStart() {
    // Only the registered car gets the helper, and its owner is set in the callback passed to Add.
    if (instance == this) Owner().Add<GlassRestore>([&](GlassRestore& glass) { glass.owner = this; });
    // The rest places of the windscreen and the cover are where the car was built with them.
    if (engine::Transform* glass = frontGlassTransform.Get()) originalFrontGlassLocalPos = glass->LocalPosition();
    if (engine::Transform* cover = cloak.Get()) originalCloakLocalPos = cover->LocalPosition();
}

void deformationTest::OnDestroy() {
    // Another car may have registered since, and its entry must survive this one's end.
    if (instance == this) instance = nullptr;
}

namespace {

/// The reflection the level gives its glass: its strength and, when it has one, its picture of the sky.
void LightGlass(engine::Material& glass) {
    gameplayManager* driver = gameplayManager::instance.Get();
    // Without a gameplay manager the material keeps the reflection it has.
    if (!driver) return;
    glass.SetFloat("_RefIntensity", driver->glassReflection);
    if (driver->glassCubemap) glass.SetTexture("_Cube", driver->glassCubemap);
}

/// The scale of the glass's main texture, its offset kept.
void ScaleMainTexture(engine::Material& glass, float scale) {
    engine::Vec4 st = glass.GetVector("_MainTex_ST", {1, 1, 0, 0});
    glass.SetVector("_MainTex_ST", {scale, scale, st.z, st.w});
}

/// The wet look of the glass follows its state.
void RewetGlass() {
    if (bodyMesh* look = bodyMesh::instance.Get()) look->ChangeWetMaterial(false);
}

}  // namespace

void deformationTest::setGlassMat(std::shared_ptr<engine::Material> material) {
    glassMaterial = std::move(material);
    if (!glassMaterial) return;
    // Remembered as the value glasRestore writes back, so the material must arrive whole: after
    // glassDestruct it would read 0 and the glass would stay at 0 when restored.
    glassTransparentOriginal = glassMaterial->GetFloat("_Transprnt", 1);
    LightGlass(*glassMaterial);
}

void deformationTest::setFrontGlassMat(std::shared_ptr<engine::Material> material) {
    glassFrontMaterial = std::move(material);
    if (glassFrontMaterial) LightGlass(*glassFrontMaterial);
}

void deformationTest::destructGlass() {
    // Once the glass is broken, CrashGlass has cleared the cracks and this must not bring them
    // back.
    if (!glassDestructed && glassMaterial) glassMaterial->SetFloat("_CrackVal", 1);
}

void deformationTest::destructFrontGlass() {
    if (!glassFrontDestructed && glassFrontMaterial) glassFrontMaterial->SetFloat("_CrackVal", 1);
}

void deformationTest::glassDestruct() {
    // Acts only on a car that has both shards and side glass; the front glass is left alone.
    if (!glassParticles || !glassMaterial) return;
    glassMaterial->SetFloat("_Transprnt", 0);
    glassMaterial->SetFloat("_RefIntensity", 0);
    glassMaterial->SetFloat("_DecalTransparency", 0);
    glassMaterial->SetFloat("_CutOff", 1);
    // At scale 0 every texture coordinate falls on the offset, so the whole pane samples a single
    // point.
    ScaleMainTexture(*glassMaterial, 0);
    RewetGlass();
}

void deformationTest::CrashGlass() {
    // Set before the material is tested, so glass without a material still counts as broken.
    glassDestructed = true;
    if (!glassMaterial) return;
    glassMaterial->SetFloat("_Specular", 0);
    glassMaterial->SetFloat("_Glossiness", 0);
    glassMaterial->SetFloat("_CrackVal", 0);
    RewetGlass();
}

void deformationTest::CrashFrontGlass() {
    glassFrontDestructed = true;
    if (!glassFrontMaterial) return;
    glassFrontMaterial->SetFloat("_Specular", 0);
    glassFrontMaterial->SetFloat("_Glossiness", 0);
    glassFrontMaterial->SetFloat("_CrackVal", 0);
    RewetGlass();
}

void deformationTest::CrashAllGlass() {
    CrashFrontGlass();
    CrashGlass();
    if (engine::Object* shards = glassParticles.Get()) shards->SetActive(true);
}

void deformationTest::glasRestore() {
    // Undoes CrashAllGlass, which switched the shards on.
    if (engine::Object* shards = glassParticles.Get()) shards->SetActive(false);
    engine::Material* side = glassMaterial.get();
    engine::Material* front = glassFrontMaterial.get();
    if (side) {
        // The value setGlassMat remembered, not a constant, because it differs between glass
        // materials.
        side->SetFloat("_Transprnt", glassTransparentOriginal);
        side->SetFloat("_CutOff", 1);
        side->SetFloat("_Specular", kRestoredSpecular);
    }
    if (front) {
        front->SetFloat("_CutOff", 1);
        front->SetFloat("_Specular", kRestoredSpecular);
    }
    glassDestructed = glassFrontDestructed = false;
    // Brings back the reflection strength that glassDestruct set to 0.
    for (engine::Material* glass : {side, front})
        if (glass) LightGlass(*glass);
    if (side) {
        side->SetFloat("_DecalTransparency", 1);
        // Reverses the scale of 0 from glassDestruct; the offset was kept, so the texture lands
        // where it was.
        ScaleMainTexture(*side, 1);
        side->SetFloat("_CrackVal", 0);
        side->SetFloat("_Glossiness", 1);
    }
    if (front) {
        front->SetFloat("_CrackVal", 0);
        // The side glass goes back to full gloss, the front glass to the figure of the current
        // car.
        front->SetFloat("_Glossiness", FrontGlassSmoothness());
        front->SetFloat("_Specular", kRestoredSpecular);
    }
    RewetGlass();
}

// Takes the first catalogue entry whose ID is the current car's. Without a catalogue or a match it
// falls back to the default of a fresh CarData.
float deformationTest::FrontGlassSmoothness() {
    const carsData* catalogue = carsData::OfGame();
    if (!catalogue) return CarData{}.smoothnessFrontGlass;
    for (const std::shared_ptr<CarData>& car : catalogue->_carsData)
        if (car && car->ID == config::curcar) return car->smoothnessFrontGlass;
    return CarData{}.smoothnessFrontGlass;
}

engine::Vec3 deformationTest::FrontGlassRestPosition(engine::Vec3 original, engine::Vec3 difference) {
    // The z difference shifts x, at half its size: x = 0 with a z difference of 0.4 gives 0.2.
    return {original.x + 0.5f * difference.z, original.y, original.z};
}

engine::Vec3 deformationTest::CloakRestPosition(engine::Vec3 original, engine::Vec3 difference,
                                                engine::Vec3 multiplier) {
    // The x and z differences trade places, each scaled by its own multiplier: original (1, 2, 3),
    // difference (0.1, 0.2, 0.3) and multiplier (1, 1, 2) give (1.6, 2.2, 3.1).
    return {original.x + difference.z * multiplier.z, original.y + difference.y * multiplier.y,
            original.z + difference.x * multiplier.x};
}

void deformationTest::repair(engine::Transform* targetRespawn) {
    // While a deformation or the end of a crash is in progress the call does nothing at all, and
    // it is not queued for later.
    if (deformNow || nowEndCrash) return;
    drive::CarController* controller = Owner().Get<drive::CarController>();
    if (controller) controller->RepairEngine();
    if (winchBtn* winch = winchBtn::instance.Get()) winch->clickStopReadyGrapple();
    crashed = false;
    engine::RigidBody* body = Owner().Get<engine::RigidBody>();
    if (body) body->SetKinematic(false);
    if (PainterMask* scratches = PainterMask::instance.Get()) scratches->clearTexture();
    if (riverFlow* water = riverFlow::instance.Get()) {
        water->setCameraState(false);
        water->nearRiver = false;
    }
    hardCrashed = zavavCrashed = false;
    // Comes after RepairEngine above, so the engine is started in its mended state.
    if (controller) controller->StartEngine();
    // The registered body mesh may belong to another car; the plate is shown only if it sits under
    // this one.
    if (bodyMesh* look = bodyMesh::instance.Get(); look && look->Owner().IsChildOf(Owner())) look->showPlate();
    hoodDeformed = false;
    PlaceCar(Owner(), targetRespawn);
    // Needs the body's new pose, so it must follow PlaceCar.
    if (controller) controller->MatchWheelsToBody();
    if (engine::Transform* glass = frontGlassTransform.Get())
        glass->SetLocalPosition(FrontGlassRestPosition(originalFrontGlassLocalPos, differencePositionsFrontGlass));
    if (engine::Transform* cover = cloak.Get())
        cover->SetLocalPosition(CloakRestPosition(originalCloakLocalPos, differencePositionsCloak, multiplierCloak));
}

void deformationTest::forceEndCrash() {
    // Lets a later repair through, provided no deformation is in progress.
    nowEndCrash = false;
    TimeManager::SetTimeScale(1);
    // In this state time runs normally again but the body stays as it is; repair clears the flag
    // and makes the body dynamic.
    if (zavavCrashed) return;
    if (engine::RigidBody* body = Owner().Get<engine::RigidBody>()) body->SetKinematic(false);
}

void deformationTest::PlaceCar(engine::Object& car, engine::Transform* targetRespawn) {
    gameplayManager* driver = gameplayManager::instance.Get();
    // A newly loaded car stays put even when a target is given. The flag is used up here, so the
    // next call moves the car.
    if (driver && driver->loadedNewCar) {
        driver->loadedNewCar = false;  // just spawned where it should stand
    } else if (targetRespawn) {
        // A target at height 4 puts the car at 5, with a fixed rotation instead of the target's
        // own.
        car.SetPose(targetRespawn->Position() + engine::Vec3(0, kRespawnLift, 0), engine::Quat(1, 0, 0, 0));
    } else if (driver) {
        auto [position, euler] = driver->GetPlayerSpawnPoint();
        car.SetPose(position, engine::FromEuler(euler));
    }
    // Done in every case, also when the car was not moved, so no speed from before the repair
    // carries over.
    if (engine::RigidBody* body = car.Get<engine::RigidBody>()) {
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
}
