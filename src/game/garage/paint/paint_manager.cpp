/*
 * Runs a visit to the paint shop from its first frame to the return to a map. OnCreate settles
 * which car and slot are painted, OnStart builds the display car and hands one paintHolder to the
 * editors, and OnFrame advances the save that clickSave requests. The editors are optional
 * references, tested before use, and the PaintSaveSequence member decides in which frame the
 * preview and the final write happen. SaveAll comes last, since it ends by loading another scene.
 */
#include "game/garage/paint/paint_manager.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/selectable.h"
#include "game/garage/paint/body_customization.h"
#include "game/garage/paint/decal_paint.h"
#include "game/garage/paint/paint_holder.h"
#include "game/garage/paint/preview_rig.h"
#include "game/garage/paint/text_management.h"
#include "game/garage/paint/wheels_customization.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "game/hud/ui/loading_screen.h"
#include "game/level/config.h"
#include "game/services/game_ad_manager.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/scene_loader_service.h"
#include "game/shell/boot/session_data_manager.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_data.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"

void paintManager::OnCreate() {
    TimeManager::SetTimeScale(1);
    nCar = config::curcar;
    // Slot 0 is the car as delivered: a visit that names no slot paints the car's next one.
    PlayerProgress* progress = GameContext::LoadedProgress();
    // With a highest saved slot of 2 the visit gets slot 3, and a car with none saved (0) gets
    // slot 1. Without loaded progress the slot stays as it came.
    if (config::curslot <= 0 && progress) {
        progress->SlotsConfig.EnsureSlotsCapacity(nCar + 1);
        config::curslot = progress->SlotsConfig.slots[static_cast<size_t>(nCar)] + 1;
    }
}

void paintManager::OnStart() {
    LoadingScreen::ShowLoadScreen(false);
    engine::Object& stand = spawnPoint ? *spawnPoint : Owner();
    engine::Object& parking = engine::NewObject("display car stand");
    parking.SetPose(stand.Position(), stand.Rotation());
    engine::Object* shown = CarPictureStudio::BuildDisplayCar(nCar, parking);
    // Leaving here keeps previewObj and holderPaint empty, so clickSave has to test the rig before
    // switching it on.
    if (!shown) {
        engine::Log::Warning("[paintManager] No car template for car {}: nothing to paint", nCar);
        return;
    }
    shown->SetLocalPosition(engine::Vec3(0));
    shown->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // The display car stays on the layer of the showroom's pictures: the shop's camera draws every layer, and the
    // slot's preview is taken of that layer alone.
    car = *shown;
    std::shared_ptr<engine::RenderTarget> preview;
    // Build fills `preview` through its reference parameter, so the body editor can be given the
    // target only after this call.
    previewObj = PreviewRig::Build(*shown, parking, preview);
    if (_bodyCustomization) _bodyCustomization->renderTextPreview = preview;
    // The body carries the paint and the plates; every part wearing its paint material is painted with it.
    std::shared_ptr<engine::Material> paint, plate;
    // Both slot numbers are checked against the part's material list, so the default plateSlot of
    // -1 leaves `plate` null and HasPlate answers false. If several parts are named "body", the
    // last one visited with enough slots decides.
    shown->ForEachInTree([&](engine::Object& part) {
        engine::MeshRenderer* drawn = part.Get<engine::MeshRenderer>();
        if (part.name != "body" || !drawn) return;
        if (paintSlot >= 0 && static_cast<size_t>(paintSlot) < drawn->materials.size())
            paint = drawn->materials[static_cast<size_t>(paintSlot)];
        if (plateSlot >= 0 && static_cast<size_t>(plateSlot) < drawn->materials.size())
            plate = drawn->materials[static_cast<size_t>(plateSlot)];
    });
    paintHolder& holder = shown->Add<paintHolder>([&](paintHolder& made) {
        made.bodyPaint = paint;
        made.plateMat = plate;
    });
    holderPaint = holder;
    if (_textManagment) _textManagment->loadPlate(holder);
    if (_bodyCustomization) _bodyCustomization->getMatData(holder);
    if (_wheelsCustomization) _wheelsCustomization->getMatData(holder);
    // The decal editor works with the body editor as well as the holder, so it is skipped when
    // there is no body editor.
    if (_decalPaint && _bodyCustomization) _decalPaint->getMatData(holder, *_bodyCustomization);
    SessionDataManager::SetBool(ShowCutsceneKey, false);
    std::shared_ptr<CarData> record = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(nCar));
    // If the record cannot be loaded the button keeps its state; it takes a record that forbids a
    // custom plate to switch it off.
    if (engine::Button* plate = _licensePlateButton.Get(); plate && record && !record->CustomizeLicensePlate)
        plate->interactable = false;
}

void paintManager::clickSave() {
    // PreviewRig::Build leaves the rig switched off. Its camera must be on during the frames the
    // sequence waits, or the target would hold no picture when savePreview runs.
    if (engine::Object* rig = previewObj.Get()) rig->SetActive(true);
    if (loadUI) loadUI->SetActive(true);
    save.Request();
    // The trailing arguments are empty: the save is driven by OnFrame and not by an outcome of the
    // ad.
    if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowRewarded(this, {}, {});
}

void paintManager::changeProperties() {
    if (_wheelsCustomization) _wheelsCustomization->SetRimColor();
    if (_bodyCustomization) _bodyCustomization->changeProperties();
}

void paintManager::OnFrame() {
    PaintSaveSequence::Due due = save.Frame();
    // On a repeated save both flags can come up in one frame, so the preview is taken before
    // SaveAll leaves the scene.
    if (due.preview && _bodyCustomization) _bodyCustomization->savePreview();
    if (due.all) SaveAll();
}

void paintManager::SetSlots() {
    PlayerProgress* progress = GameContext::LoadedProgress();
    if (!progress || nCar < 0) return;
    SlotsConfigData& slots = progress->SlotsConfig;
    slots.EnsureSlotsCapacity(nCar + 1);
    int& highest = slots.slots[static_cast<size_t>(nCar)];
    // `highest` refers into the loaded progress, so this assignment changes what SaveAll stores
    // afterwards. Saving slot 2 over a highest of 4 keeps 4.
    highest = HighestSlotAfterSave(highest, config::curslot);
}

void paintManager::SaveAll() {
    // The decal being edited is printed first: what the player sees is what is saved.
    if (_decalPaint) _decalPaint->asignNewDecal();
    SetSlots();
    if (_textManagment) _textManagment->savePlate();
    if (_wheelsCustomization) _wheelsCustomization->saveWheels();
    if (_bodyCustomization) _bodyCustomization->saveTexture();
    // The slot number and the plate text are changed in memory by the calls above, so the progress
    // has to be written after them.
    if (GameContext::Instance && GameContext::Instance->PlayerProgressService)
        GameContext::Instance->PlayerProgressService->Save();
    SceneLoaderService::LoadThroughGame(config::latestLevel.empty() ? kDefaultReturn : config::latestLevel);
}
