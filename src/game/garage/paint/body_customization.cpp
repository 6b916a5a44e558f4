/*
 * Connects the paint shop's controls to the display car's material, the painted decal picture and
 * the slot's record. `getMatData` starts a session: it reads the car's own paint, lays the slot's
 * saved values over it and puts the result on the car. From then on the picker and the sliders
 * change the fields here and pass them on to `drawMat`. Nothing reaches the record until
 * `saveTexture` runs.
 */
#include "game/garage/paint/body_customization.h"

#include "engine/core/log.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/garage/paint/color_picker/quad_palette_color_picker.h"
#include "game/garage/paint/paint_holder.h"
#include "game/garage/paint/texture_saver.h"
#include "game/level/config.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/car_customization_data.h"
#include "packages/painter/paintable_texture.h"

namespace {
engine::Vec4 ToVec(const Colour& c) { return {c.r, c.g, c.b, c.a}; }
Colour ToColour(engine::Vec4 v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

void BodyCustomization::OnCreate() {
    nCar = config::curcar;
    // A record set beforehand wins; otherwise it is looked up only once progress is loaded, and
    // stays null if it is not, which the load and save paths check for.
    if (!carCustomization && GameContext::Instance && GameContext::LoadedProgress())
        carCustomization = &GameContext::Instance->GetCarCustomizationData(config::curcar, config::curslot);
    if (!paint) paint = std::make_shared<painter::PaintableTexture>(kPaintSide, kPaintSide);
    if (!clearTexture) clearTexture = std::make_shared<engine::Texture>(4, 4);  // transparent: no decal
    Listen(paintHolder::OnCreateMesh, &BodyCustomization::OnCombinedMesh);
}

void BodyCustomization::OnStart() {
    // Only a touch paints: the picker's start-up colour, told when its panel is first shown, is not the player's.
    if (!_colorPicker) return;
    ListenForLife(_colorPicker->ColorPicked, &BodyCustomization::setPickerColorBody);
    // `ColorPicked` speaks only during a touch, so its first colour is already the player's and
    // `setPickerColorBody` must not swallow it.
    firstBodyPicker_ = true;
}

void BodyCustomization::OnCombinedMesh(std::shared_ptr<engine::Mesh> mesh) {
    // Painting and decal placement have to work on the same body, so both take the new mesh
    // together.
    paint->SetSurface(mesh);
    if (decalCollider) decalCollider->SetMesh(mesh);
}

void BodyCustomization::getMatData(paintHolder& holder) {
    originalMat = holder.bodyPaint;
    if (!originalMat) {
        engine::Log::Warning("[BodyCustomization] The display car has no body paint: nothing to paint");
        return;
    }
    // Edits go to a copy, which leaves `originalMat` as the source of the car's own values. A
    // `drawMat` that is already set is kept.
    if (!drawMat) drawMat = std::make_shared<engine::Material>(*originalMat);
    // Metal and gloss start from fixed values rather than from the material; a saved record may
    // replace them below.
    metal = 0;
    gloss = 0.9f;
    originalTexture = originalMat->GetTexture("_Decal");
    // From here on `originalTexture` is never null unless `clearTexture` is, and comparing the two
    // tells whether the car has a decal of its own.
    if (!originalTexture) originalTexture = clearTexture;
    if (originalTexture == clearTexture && !_isGarage && originalBtn) originalBtn->SetActive(false);
    paint->SetStartingPicture(originalTexture);
    pickerColorBody0 = originalMat->GetColor("_Color");
    // The base colour just read is the fallback for the pearl, so it must be read first.
    pickerColorBody1 = originalMat->GetColor("_PearlescentColor", pickerColorBody0);
    shinesIntensity = originalMat->GetFloat("_ShininessIntensity", shinesIntensity);
    shinesVisible = originalMat->GetFloat("_ShininessScale", shinesVisible);
    ShowSwatches();
    drawMat->SetTexture("_Decal", paint->Shown());
    holder.setMainMat(drawMat);
    if (holder.combinedMesh) OnCombinedMesh(holder.combinedMesh);
    // Runs after the car's own values are read, so that saved ones override them; `setTexture`
    // then pushes the outcome to the picture and the material.
    loadTexture();
    setTexture(true);
}

void BodyCustomization::loadTexture() {
    // Dropped first, so that a slot without a paint file cannot show the picture of the slot
    // loaded before.
    loadedTexture_ = nullptr;
    std::string key = TextureSaver::DecalKey(nCar, config::curslot);
    if (!TextureSaver::HasPaint(key)) return;
    // A file that cannot be read is said in the log; the car keeps its own decal, colours and finish.
    loadedTexture_ = TextureSaver::LoadTexture(key);
    if (!loadedTexture_ || !carCustomization) return;
    const CarCustomizationData& record = *carCustomization;
    // Each value is taken only if the record holds it; a record with a base colour but no gloss
    // changes the colour and leaves gloss at 0.9.
    if (record.colorPaint0.HasValue()) pickerColorBody0 = ToVec(record.colorPaint0.Value());
    if (record.colorPaint1.HasValue()) pickerColorBody1 = ToVec(record.colorPaint1.Value());
    ShowSwatches();
    if (record.metal.HasValue()) metal = record.metal.Value();
    if (record.gloss.HasValue()) gloss = record.gloss.Value();
    if (record.shinesIntensity.HasValue()) shinesIntensity = record.shinesIntensity.Value();
    if (record.shinesVisible.HasValue()) shinesVisible = record.shinesVisible.Value();
}

// With true the painting restarts, from the loaded picture if there is one and otherwise from the
// starting picture already set. With false the painting is left alone and only colours and finish
// are refreshed.
void BodyCustomization::setTexture(bool useLoaded) {
    if (useLoaded && loadedTexture_) {
        paint->SetStartingPicture(loadedTexture_);
        paint->Clear();
    } else if (useLoaded) {
        paint->Clear();
    }
    if (!drawMat) return;
    drawMat->SetColor("_Color", pickerColorBody0);
    drawMat->SetColor("_PearlescentColor", pickerColorBody1);
    drawMat->SetFloat("_Metal", metal);
    drawMat->SetFloat("_Glossiness", gloss);
    drawMat->SetFloat("_ShininessIntensity", shinesIntensity);
    drawMat->SetFloat("_ShininessScale", shinesVisible);
}

void BodyCustomization::setPickerColorBody(engine::Vec4 color) {
    // The picker's first colour is its start-up one, which is not the player's choice.
    if (!firstBodyPicker_) {
        firstBodyPicker_ = true;
        return;
    }
    (firstColor ? pickerColorBody0 : pickerColorBody1) = color;
    // The swatch and the material are both updated from here; only the channel chosen by
    // `firstColor` changes on the material.
    ShowSwatches();
    if (drawMat) drawMat->SetColor(firstColor ? "_Color" : "_PearlescentColor", color);
}

void BodyCustomization::clickFirstColor() {
    firstColor = true;
    // Set without notifying, so that moving the toggles does not call their listeners back.
    if (toggleColor0) toggleColor0->SetIsOnWithoutNotify(true);
    if (toggleColor1) toggleColor1->SetIsOnWithoutNotify(false);
}

void BodyCustomization::clickSecondColor() {
    firstColor = false;
    if (toggleColor0) toggleColor0->SetIsOnWithoutNotify(false);
    if (toggleColor1) toggleColor1->SetIsOnWithoutNotify(true);
}

void BodyCustomization::changeProperties() {
    if (sliderMetallic) metal = sliderMetallic->Value();
    if (sliderGlossines) gloss = sliderGlossines->Value();
    if (sliderShinesIntensity) shinesIntensity = sliderShinesIntensity->Value();
    if (sliderShinesVisible) shinesVisible = sliderShinesVisible->Value();
    // False keeps the strokes painted so far while a slider moves. A slider that is not set leaves
    // its value as it was.
    setTexture(false);
}

void BodyCustomization::ShowSwatches() {
    if (_isGarage) return;
    if (Color0) Color0->color = pickerColorBody0;
    if (Color1) Color1->color = pickerColorBody1;
}

void BodyCustomization::savePreview() {
    engine::Log::Info("save preview for slot " + std::to_string(config::curslot));
    if (renderTextPreview)
        TextureSaver::SaveRenderTexture(*renderTextPreview, TextureSaver::PreviewKey(nCar, config::curslot));
}

void BodyCustomization::saveTexture() {
    // The picture goes first and needs no record. `loadTexture` looks for this file before it
    // reads the record, so the colours and finish stored below come back only when the file
    // exists.
    TextureSaver::SaveTexture(paint->Painted(), TextureSaver::DecalKey(nCar, config::curslot));
    if (!carCustomization) {
        engine::Log::Warning("[BodyCustomization] No slot to save the paint in");
        return;
    }
    CarCustomizationData& record = *carCustomization;
    record.metal.SetValue(metal);
    record.gloss.SetValue(gloss);
    record.shinesIntensity.SetValue(shinesIntensity);
    record.shinesVisible.SetValue(shinesVisible);
    record.colorPaint0.SetValue(ToColour(pickerColorBody0));
    record.colorPaint1.SetValue(ToColour(pickerColorBody1));
}
