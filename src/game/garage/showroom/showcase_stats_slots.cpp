// The showroom's customisation slots: the single-car page with a tile for each saved variant of the shown car, the
// choice of one for driving, and the way into the paint shop to paint it or a new one.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/garage/paint/texture_saver.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "game/garage/showroom/car_preset_view.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/hud/ui/loading_screen.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/shell/boot/scene_loader_service.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/catalogue/car_data.h"
#include "game/shell/save/player_progress.h"

namespace {
const char* const kCustomDefault = "default";
const char* const kCustomOld = "old_custom";
const char* const kCustomNew = "new_custom";
const char* const kPaintScene = "one paint";

void Show(engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* target = object.Get()) target->SetActive(shown);
}

bool HasNoSlots(int id) {
    const auto& cars = showcaseStats::kCarsWithoutSlots;
    return std::find(std::begin(cars), std::end(cars), id) != std::end(cars);
}
}  // namespace

// The save's list is indexed by car identifier, and an entry is the number of the highest slot,
// not a count of tiles: slot 0, the car as delivered, comes on top of it. A negative entry reads
// as 0, so at least slot 0 is asked for.
int showcaseStats::SavedSlotsOf(int id) const {
    if (!_playerProgress) return 0;
    const std::vector<int>& slots = _playerProgress->SlotsConfig.slots;
    if (id < 0 || id >= static_cast<int>(slots.size())) {
        engine::Log::Warning("[showcaseStats] The save keeps no slots for car {}: it shows the car as delivered", id);
        return 0;
    }
    return std::max(0, slots[static_cast<size_t>(id)]);
}

void showcaseStats::openSingleCar() {
    const CarData* car = Car(curCar);
    if (!car) return;
    Show(allCarUI, false);
    Show(singleCarUI, true);
    BuildSlotTiles(*car);
}

// Rebuilds the page from nothing: the old references, tiles and preview textures go first, so the
// car shown before leaves nothing behind. With 2 saved slots `count` is 3: tiles 0, 1 and 2 are
// made, and 3 is kept as the number of the next new slot.
void showcaseStats::BuildSlotTiles(const CarData& car) {
    _carPresetView.clear();
    if (engine::Object* holder = singleCarHolder.Get())
        for (engine::Object* tile : holder->Children()) engine::Destroy(*tile);
    ReleaseSlotPreviews();
    engine::Object* holder = singleCarHolder.Get();
    std::shared_ptr<engine::Texture> sprite;
    if (CarPictureStudio* studio = pictures.Get()) sprite = studio->Picture(car.ID);
    const std::string name = std::string(BrandText(car.CarBrand)) + " " + car.name + " '" + car.year;
    const int count = SavedSlotsOf(car.ID) + 1;
    for (int slot = 0; slot < count; ++slot) {
        engine::Object* made = engine::Instantiate(kPresetCarPath, holder);
        CarPresetView* tile = made ? made->Get<CarPresetView>() : nullptr;
        if (!tile) {
            engine::Log::Warning("[showcaseStats] No slot tile at {}: the page shows fewer slots", kPresetCarPath);
            // Only the tiles stop here. `slotsCountForThisCar` still takes the full count below,
            // so a new variant does not get the number of a saved slot whose tile is missing.
            break;
        }
        _carPresetView.emplace_back(*tile);
        if (slot == 0) {
            tile->Initialize(0, sprite, nullptr, name);
            tile->EnterViewState(CarPresetView::ViewState::DefaultCar);
            // These cars leave before the new-variant tile is made, whatever the save holds for
            // them.
            if (HasNoSlots(car.ID)) {
                slotsCountForThisCar = 1;
                clickSlot(0);
                return;
            }
            continue;
        }
        std::shared_ptr<engine::Texture> preview;
        std::string key = TextureSaver::PreviewKey(car.ID, slot);
        // A slot without stored paint, or whose paint does not load, still gets its tile, with an
        // empty preview beside the car's picture.
        if (TextureSaver::HasPaint(key)) preview = TextureSaver::LoadTexture(key);
        if (preview) _slotPreviewTextures.push_back(preview);
        tile->Initialize(slot, sprite, preview, name);
        tile->EnterViewState(CarPresetView::ViewState::ModifiedCar);
    }
    slotsCountForThisCar = count;
    engine::Instantiate(kNewVariantPath, holder);
    clickSlot(0);
}

// Both questions are hidden with the page, so neither is left over the catalogue. The tiles stay
// in place here; `BuildSlotTiles` clears them when a page is next opened.
void showcaseStats::closeSingleCar() {
    Show(singleCarUI, false);
    Show(customizationAsk, false);
    Show(customizationSlotAsk, false);
    Show(allCarUI, true);
}

// The tiles are in slot order, so their number is the limit: with three tiles 0 to 2 pass, while 3
// leaves both the highlight and `config::curslot` unchanged.
void showcaseStats::clickSlot(int n) {
    if (n < 0 || n >= static_cast<int>(_carPresetView.size())) {
        engine::Log::Warning("[showcaseStats] Car {} has no slot {}", curCar, n);
        return;
    }
    for (auto& tile : _carPresetView)
        if (CarPresetView* view = tile.Get()) view->EnterSelectedState(view->SlotID() == n);
    config::curslot = n;
}

// The flag outlives the question on screen: `openCustomization` reads it to keep the slot that
// `clickSlot` stored.
void showcaseStats::clickOpenPreCustomizationSlot() {
    askedForSlot_ = true;
    Show(customizationSlotAsk, true);
}

void showcaseStats::clickOpenPreCustomization() {
    askedForSlot_ = false;
    Show(customizationAsk, true);
}

void showcaseStats::OnDefaultCustomClicked() { customType_ = kCustomDefault; }
void showcaseStats::OnOldCustomClicked() { customType_ = kCustomOld; }
void showcaseStats::OnNewCustomClicked() { customType_ = kCustomNew; }

void showcaseStats::openCustomization() {
    OnNewCustomClicked();
    // Taken while the level is still the active scene, before the load at the end replaces it.
    config::latestLevel = engine::Scenes::Active().Name();
    // The confirm button has closed its question by now: which one it was is remembered from the asking.
    if (!askedForSlot_) config::curslot = slotsCountForThisCar;
    Show(customizationAsk, false);
    Show(customizationSlotAsk, false);
    // The chosen car and slot are what the paint shop paints and what the map spawns afterwards: leaving for it is
    // no closing without a choice, which would put the driven car back.
    open_ = false;
    // Undoes the pause the showroom holds while open, since this way out does not go through
    // `Close`.
    TimeManager::SetTimeScale(1);
    LoadingScreen::ShowLoadScreen(true);
    gameplayManager::OnOpenCustomization();
    SceneLoaderService::LoadThroughGame(kPaintScene);
}

// Drops the showroom's own hold; a texture lives on only while something else shares it.
void showcaseStats::ReleaseSlotPreviews() { _slotPreviewTextures.clear(); }
