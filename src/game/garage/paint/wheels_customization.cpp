/*
 * Dresses the display car's wheels in a rim and a tyre set and lets the player change them.
 * getMatData must come first: it loads the car's record, merges the slot's stored choice with the
 * car's defaults and takes the renderers and rim material from the holder. After that a rim step
 * only swaps rim meshes, while a tyre step loads another set and then puts the current rim on
 * again, because the rim meshes belong to the set. Changes stay in the members until saveWheels
 * copies them into the slot's record.
 */
#include "game/garage/paint/wheels_customization.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/text.h"
#include "game/garage/paint/color_picker/quad_palette_color_picker.h"
#include "game/garage/paint/item_strip.h"
#include "game/garage/paint/paint_holder.h"
#include "game/level/config.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_data.h"
#include "game/shell/catalogue/wheels_type_data.h"
#include "game/shell/save/car_customization_data.h"

namespace {
engine::Vec4 ToVec(const Colour& c) { return {c.r, c.g, c.b, c.a}; }
Colour ToColour(engine::Vec4 v) { return {v.x, v.y, v.z, v.w}; }

/// A stored index inside 0..count-1, else `fallback` (logged).
int Checked(int index, int count, int fallback, const char* what) {
    // With a count of 23 and a fallback of 4, index 22 passes while 23 or -1 gives 4; a fallback
    // that is itself out of range gives 0.
    if (index >= 0 && index < count) return index;
    engine::Log::Warning("[WheelsCustomization] No {} {}: the car's own is shown", what, index);
    return fallback >= 0 && fallback < count ? fallback : 0;
}

/// How much a wheel made at `made`'s size is stretched to the size of `car`: across its width and its radius.
engine::Vec3 FitOf(const engine::Mesh& car, const engine::Mesh& made) {
    engine::Vec3 carSize = car.BoundsMax() - car.BoundsMin(), madeSize = made.BoundsMax() - made.BoundsMin();
    // A made mesh with no width or height would mean a division by zero, so the wheel is left
    // unstretched.
    if (madeSize.x <= 0 || madeSize.y <= 0) return engine::Vec3(1);
    // Height stands for the diameter and scales z as well, so a round wheel stays round: a car
    // tyre 0.3 wide and 0.7 high over a made one of 0.2 by 0.5 gives (1.5, 1.4, 1.4).
    float across = carSize.y / madeSize.y;
    return {carSize.x / madeSize.x, across, across};
}

void FillBar(std::array<engine::Ref<engine::Text>, 3>& bar, const std::vector<std::string>& names, int current) {
    StripItems shown = StripAround(current, static_cast<int>(names.size()));
    const int items[] = {shown.previous, shown.current, shown.next};
    // A negative index means there is no name for that place; its text is emptied so that the name
    // from the step before does not linger.
    for (size_t i = 0; i < bar.size(); ++i)
        if (engine::Text* text = bar[i].Get()) text->text = items[i] >= 0 ? names[static_cast<size_t>(items[i])] : "";
}
}  // namespace

void WheelsCustomization::OnCreate() {
    nCar = config::curcar;
    // A record set beforehand is kept. The pointer is not owned, so the record must stay in place
    // for as long as this component uses it.
    if (!carCustomization && GameContext::Instance && GameContext::LoadedProgress())
        carCustomization = &GameContext::Instance->GetCarCustomizationData(config::curcar, config::curslot);
}

void WheelsCustomization::OnStart() {
    // Only a touch colours the rims: the picker's start-up colour, told when its panel is first shown, is not the
    // player's.
    if (!_colorPicker) return;
    ListenForLife(_colorPicker->ColorPicked, &WheelsCustomization::setPickerColorRims);
    firstRimsPicker_ = true;
}

void WheelsCustomization::loadWheels() {
    const CarCustomizationData* record = carCustomization;
    // Needs car_ loaded already. The default colour goes in first, so a slot with no stored colour
    // still has one to show and to save.
    pickerColorRims = car_ ? ToVec(car_->DefaultRimColor) : engine::Vec4(1);
    if (!record) return;
    if (record->tireN.HasValue()) tyreTypeN = record->tireN.Value();
    if (record->rimsN.HasValue()) rimsN = record->rimsN.Value();
    if (record->colorRim.HasValue()) pickerColorRims = ToVec(record->colorRim.Value());
}

void WheelsCustomization::getMatData(paintHolder& holder) {
    const CarCustomizationData* record = carCustomization;
    bool storedTyre = record && record->tireN.HasValue(), storedRim = record && record->rimsN.HasValue();
    car_ = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(nCar));
    if (!car_) engine::Log::Warning("[WheelsCustomization] No catalogue record for car {}: its wheels stay", nCar);
    loadWheels();
    hasRims_ = car_ && car_->IsHaveRims;
    if (hasRims_) {
        rimMat = holder.rimMat;
        if (rimMat) rimMat->SetColor("_Color", ToVec(car_->DefaultRimColor));
        rimsVisuals = holder.paintRims;
        rubbers = holder.paintTires;
        // Without a stored number the car's default replaces whatever the member held. Both
        // numbers are then checked before loadTyresType uses them for a path and an index.
        if (!storedRim) rimsN = car_->DefaultRimIndex;
        if (!storedTyre) tyreTypeN = car_->DefaultTireIndex;
        rimsN = Checked(rimsN, kRimCount, car_->DefaultRimIndex, "rim");
        tyreTypeN = Checked(tyreTypeN, kTyreCount, car_->DefaultTireIndex, "tyre set");
        loadTyresType();
    }
    // Comes after the material is taken from the holder, so the slot's colour replaces the default
    // one set above.
    SetRimColor();
    if (_isGarage) return;
    if (engine::Object* button = rimsButton[0].Get()) button->SetActive(hasRims_);
    if (engine::Object* button = rimsButton[1].Get()) button->SetActive(!hasRims_);
    RefreshBars();
}

void WheelsCustomization::loadTyresType() {
    std::string path = WheelsTypeData::Path(tyreTypeN);
    // On failure wType becomes null while rimMeshes and rubberStage keep the previous set, which
    // is why setRimsVisuals tests wType before using it.
    wType = engine::Resources::Load<WheelsTypeData>(path);
    if (!wType) {
        engine::Log::Warning("[WheelsCustomization] No wheel set at {}: the wheels stay as they are", path);
        return;
    }
    rimMeshes = wType->_rims;
    rubberStage = wType->_rubbers;
    std::shared_ptr<engine::Material> rubber =
        wType->RubberMaterial.empty() ? nullptr : engine::Resources::Load<engine::Material>(wType->RubberMaterial);
    // The fit is taken once, from the tyre the car is built with, before any tyre of a set replaces it.
    engine::MeshRenderer* first = rubbers.empty() ? nullptr : rubbers[0].Get();
    if (fit_ == engine::Vec3(1) && first && first->mesh && !rubberStage.empty() && rubberStage[0])
        fit_ = FitOf(*first->mesh, *rubberStage[0]);
    std::vector<engine::MeshRenderer*> done;  // a renderer stands in the list once per material slot
    for (const auto& entry : rubbers) {
        engine::MeshRenderer* tyre = entry.Get();
        // At most four different tyres are dressed; further renderers in the list keep their mesh,
        // scale and materials.
        if (!tyre || std::find(done.begin(), done.end(), tyre) != done.end() || done.size() == 4) continue;
        done.push_back(tyre);
        if (!rubberStage.empty()) tyre->mesh = rubberStage[0];
        tyre->Owner().SetLocalScale(fit_);
        if (rubber)
            for (auto& material : tyre->materials) material = rubber;
    }
    // Runs once the members have let go of the former set, which they would otherwise still hold.
    engine::Resources::UnloadUnused();
    setRimsVisuals(rimsN);
}

void WheelsCustomization::setRimsVisuals(int n) {
    rimsN = n;
    // An n the set lacks has already become rimsN here, but the wheels keep the rim they show.
    if (n < 0 || n >= static_cast<int>(rimMeshes.size())) {
        engine::Log::Warning("[WheelsCustomization] The wheel set has no rim {}", n);
        return;
    }
    // The rim takes the tyre's fit on top of the set's own scale, so the two are stretched alike.
    engine::Vec3 scale = (wType ? wType->RimsLocalScale : engine::Vec3(1)) * fit_;
    for (const auto& visual : rimsVisuals) {
        engine::MeshRenderer* rim = visual.Get();
        if (!rim) continue;
        rim->mesh = rimMeshes[static_cast<size_t>(n)];
        // The display car's wheels keep their turn: the left ones face out the other way.
        rim->Owner().SetLocalScale(scale);
        // The texture list may be shorter than the mesh list: a rim past its end gets its mesh and
        // scale but leaves the material's textures alone.
        if (!wType || static_cast<size_t>(n) >= wType->_aoTexture.size()) continue;
        for (auto& material : rim->materials)
            if (material) {
                material->SetTexture("_MainTex", wType->_aoTexture[static_cast<size_t>(n)]);
                material->SetTexture("_OcclusionMap", wType->_aoTexture[static_cast<size_t>(n)]);
            }
    }
}

void WheelsCustomization::RefreshBars() {
    FillBar(rimsBar, rimName, rimsN);
    FillBar(tiresBar, tireName, tyreTypeN);
}

void WheelsCustomization::clickNextRim() {
    rimsN = StepForward(rimsN, kRimCount);
    setRimsVisuals(rimsN);
    RefreshBars();
}

void WheelsCustomization::clickPrevRim() {
    rimsN = StepBack(rimsN, kRimCount);
    setRimsVisuals(rimsN);
    RefreshBars();
}

void WheelsCustomization::clickNextTire() {
    // The number changes first because loadTyresType builds its path from it. rimsN is untouched,
    // so a car showing rim 5 shows rim 5 of the new set.
    tyreTypeN = StepForward(tyreTypeN, kTyreCount);
    loadTyresType();
    RefreshBars();
}

void WheelsCustomization::clickPrevTire() {
    tyreTypeN = StepBack(tyreTypeN, kTyreCount);
    loadTyresType();
    RefreshBars();
}

void WheelsCustomization::SetRimColor() {
    // Without a material the colour still waits in pickerColorRims, where saveWheels reads it.
    if (rimMat) rimMat->SetColor("_Color", pickerColorRims);
}

void WheelsCustomization::setPickerColorRims(engine::Vec4 color) {
    if (!firstRimsPicker_) {
        firstRimsPicker_ = true;
        return;
    }
    pickerColorRims = color;
    SetRimColor();
}

void WheelsCustomization::saveWheels() {
    if (!carCustomization) {
        engine::Log::Warning("[WheelsCustomization] No slot to save the wheels in");
        return;
    }
    // Stored even if nothing was picked: it is then the colour loadWheels put in, and the slot has
    // one of its own from now on.
    carCustomization->colorRim.SetValue(ToColour(pickerColorRims));
    // Without choosable rims the two numbers were never checked against the car, so the record's
    // rim and tyre entries stay as they are.
    if (!hasRims_) return;
    carCustomization->rimsN.SetValue(rimsN);
    carCustomization->tireN.SetValue(tyreTypeN);
}
