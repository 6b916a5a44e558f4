// The set-up of the player's car from its customisation slot: what the player chose in the showroom and the paint
// shop, applied once at the car's first frame. A value the slot does not store leaves what the car was built with.

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "framework/utils/base64.h"
#include "game/garage/paint/texture_saver.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/car_state/plate_picture.h"
#include "game/level/config.h"
#include "game/level/effects/neon_rainbow.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/save/car_customization_data.h"
#include "game/shell/save/player_progress_service.h"

namespace {

constexpr float kBlack = 1e-10f;  ///< a colour whose squared channels add up to less is black

engine::Vec4 ToVec(const Colour& c) { return {c.r, c.g, c.b, c.a}; }
bool IsBlack(const Colour& c) { return c.r * c.r + c.g * c.g + c.b * c.b < kBlack; }
/// Black that hides nothing behind it: the neon colour that means "no neon".
bool IsOpaqueBlack(engine::Vec4 c) { return c.x * c.x + c.y * c.y + c.z * c.z + (c.w - 1) * (c.w - 1) < kBlack; }

}  // namespace

void bodyMesh::SetUpCustomisation(const CarCustomizationData& record) {
    std::shared_ptr<CarData> car = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(curCar));
    // A slot that never chose a wheel wears the one the car comes with.
    if (car) {
        tyreTypeN = car->DefaultTireIndex;
        rimsN = car->DefaultRimIndex;
    }
    if (record.tireN.HasValue()) tyreTypeN = record.tireN.Value();
    if (record.rimsN.HasValue()) rimsN = record.rimsN.Value();
    // A car the catalogue lacks and a slot without a choice keep the wheels the car was built with.
    if (car || record.tireN.HasValue() || record.rimsN.HasValue()) {
        loadTyresType();
        setRimsVisuals(rimsN);
    }
    // The tyres the car is built with are its set's own; a chosen set brings its tyres.
    if (record.tireN.HasValue()) setTyreVisuals();
    if (record.rimcolor.HasValue() && rimsMat) rimsMat->SetColor("_Color", ToVec(record.rimcolor.Value()));
    if (record.cumberf.HasValue()) setCumber(0, record.cumberf.Value());
    if (record.cumberb.HasValue()) setCumber(1, record.cumberb.Value());
    if (record.distf.HasValue()) setHeight(0, record.distf.Value());
    if (record.distb.HasValue()) setHeight(1, record.distb.Value());
    if (record.neon.HasValue()) hasAnyNeon = true;
    // Any stored rainbow value, 0 included, is the player having chosen the rainbow.
    useRainbow = record.neonRainbow.HasValue();
    if (useRainbow) hasAnyNeon = true;
    lightNeon(record);
    if (record.shineOnDrift.HasValue()) useShineOnDrift = true;
    // A black tint is no tint: the glass keeps the colour the car was built with.
    if (record.glass.HasValue() && !IsBlack(record.glass.Value()))
        for (const auto& glass : {glassBodyMat, glassFrontMat})
            if (glass) glass->SetColor("_Color", ToVec(record.glass.Value()));
    licensePlateText = record.plate.empty() ? kDefaultPlate : record.plate;
    if (!record.carpaint.empty())
        if (std::shared_ptr<engine::Texture> legacy = DecodeLegacyPaint(record.carpaint)) SetOwnedDecalTexture(legacy);
    if (car) loadCatalogueFinish(*car);
    loadAll(record);
    showPlate();
}

std::shared_ptr<engine::Texture> bodyMesh::DecodeLegacyPaint(const std::string& carpaint) {
    // Text that is not base64, or bytes that are no picture, leave the decal the car was built with.
    std::optional<std::string> bytes = framework::DecodeBase64(carpaint);
    if (!bytes) return nullptr;
    return engine::DecodePicture(*bytes);
}

void bodyMesh::loadCatalogueFinish(const CarData& car) {
    if (!bodyMat) return;
    bodyMat->SetFloat("_Metal", car.metalBody);
    bodyMat->SetFloat("_Glossiness", car.smoothnessBody);
    bodyMat->SetFloat("_DecalTransparency", car.metalDecal);
    bodyMat->SetFloat("_DecalReflection", car.smoothnessDecal);
}

void bodyMesh::lightNeon(const CarCustomizationData& record) {
    neonRainbow* glow = neonGlow.Get();
    if (!glow || !hasAnyNeon) return;
    if (record.neon.HasValue()) glow->SetColour(ToVec(record.neon.Value()));
    glow->useRainbow = useRainbow;
    // On the road an opaque black neon is switched off (the rainbow sweeps away from black at once); the showroom
    // keeps it lit to show the choice.
    glow->Owner().SetActive(garageMode || useRainbow || !IsOpaqueBlack(glow->col));
}

void bodyMesh::loadAll(const CarCustomizationData& record) {
    std::string key = TextureSaver::DecalKey(config::curcar, config::curslot);
    if (!TextureSaver::HasPaint(key)) return;
    loadProperties(record);
    // A picture that cannot be read is logged by the store, and the decal the car was built with stays.
    if (std::shared_ptr<engine::Texture> decal = TextureSaver::LoadTexture(key)) SetOwnedDecalTexture(decal);
    if (bodyMat) {
        if (record.colorPaint0.HasValue()) bodyMat->SetColor("_Color", ToVec(record.colorPaint0.Value()));
        if (record.colorPaint1.HasValue()) bodyMat->SetColor("_PearlescentColor", ToVec(record.colorPaint1.Value()));
        bodyMat->SetFloat("_ShininessIntensity", shinesIntensity);
        bodyMat->SetFloat("_ShininessScale", shinesVisible);
        bodyMat->SetFloat("_Metal", metal);
        bodyMat->SetFloat("_Glossiness", gloss);
    }
    loadPlate(record);
    loadWheels(record);
}

void bodyMesh::loadProperties(const CarCustomizationData& record) {
    if (bodyMat) {
        // What the slot does not store stays as the paint was made.
        metal = bodyMat->GetFloat("_Metal", metal);
        gloss = bodyMat->GetFloat("_Glossiness", gloss);
        shinesIntensity = bodyMat->GetFloat("_ShininessIntensity", shinesIntensity);
        shinesVisible = bodyMat->GetFloat("_ShininessScale", shinesVisible);
    }
    if (record.metal.HasValue()) metal = record.metal.Value();
    if (record.gloss.HasValue()) gloss = record.gloss.Value();
    if (record.shinesIntensity.HasValue()) shinesIntensity = record.shinesIntensity.Value();
    if (record.shinesVisible.HasValue()) shinesVisible = record.shinesVisible.Value();
}

void bodyMesh::loadPlate(const CarCustomizationData& record) {
    if (!record.plate.empty()) licensePlateText = record.plate;
}

void bodyMesh::showPlate() {
    if (!plateMat) return;
    // The plates come with the default text drawn; only another text needs a picture of its own.
    std::shared_ptr<engine::Texture> shown = plateMat->GetTexture("_MainTex");
    if (shown && shown->name == carState::PlateName(licensePlateText)) return;
    plateMat->SetTexture("_MainTex", carState::PlatePicture(licensePlateText));
}

void bodyMesh::loadWheels(const CarCustomizationData& record) {
    if (record.tireN.HasValue() || record.rimsN.HasValue()) {
        if (record.tireN.HasValue()) tyreTypeN = record.tireN.Value();
        if (record.rimsN.HasValue()) rimsN = record.rimsN.Value();
        loadTyresType();
        setRimsVisuals(rimsN);
        if (record.tireN.HasValue()) setTyreVisuals();
    }
    // A rim colour of all zeros was never chosen: the rims keep theirs.
    if (!record.colorRim.HasValue() || !rimsMat) return;
    const Colour& rim = record.colorRim.Value();
    if (IsBlack(rim) && rim.a * rim.a < kBlack) return;
    rimsMat->SetColor("_Color", ToVec(rim));
}

void bodyMesh::SetOwnedDecalTexture(std::shared_ptr<engine::Texture> texture) {
    if (bodyMat) bodyMat->SetTexture("_Decal", texture);
    ownedDecal_ = std::move(texture);
}
