#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/single.h"

namespace engine {
class Object;
class ScrollView;
class Texture;
}  // namespace engine

class CarElementView;
class CarPresetView;
class CarPictureStudio;
class CarInfoView;
class CarInteractiveButtonsStateMachine;
class RewardedAdCounterView;
struct CarData;
struct PlayerProgress;

/// The showroom of a driving scene: the player browses the catalogue, reads a car's sheet, unlocks rewarded-ad cars
/// by watching ads and spawns the chosen car. While it is open the game is paused and the HUD hidden. Selecting a
/// tile only previews the car: closing without a spawn puts the current car back to the one being driven, so a
/// locked car never reaches the road through the next map.
class showcaseStats : public engine::Single<showcaseStats> {
public:
    int curCar = 24;
    /// Indexed by car identifier; identifiers the catalogue lacks have no tile.
    std::vector<engine::Ref<CarElementView>> _carElements;
    engine::Ref<CarInfoView> _carInfoView;
    engine::Ref<CarInteractiveButtonsStateMachine> _carButtonsStateMachine;
    engine::Ref<RewardedAdCounterView> _rewardedAdCounterView;
    engine::Ref<engine::Object> rewardFine;    ///< the car was unlocked
    engine::Ref<engine::Object> adsNotReady;   ///< no rewarded ad available
    engine::Ref<engine::Object> rewardFailed;  ///< the ad was not completed
    engine::Ref<CarPictureStudio> pictures;
    /// The showroom's canvas, shown while open, and the HUD it hides.
    engine::Ref<engine::Object> screen;
    engine::Ref<engine::Object> hud;
    /// The catalogue's scrolling list, brought to the driven car's tile whenever the showroom opens.
    engine::Ref<engine::ScrollView> catalogueScroll;

    // The single-car page: one tile per customisation slot of the shown car and a tile for a new variant.
    static constexpr const char* kPresetCarPath = "itemBoxes/PresetCar";
    static constexpr const char* kNewVariantPath = "itemBoxes/CreateNewCarVariant";
    /// The flying car and the tank are driven as delivered: their page shows slot 0 alone.
    static constexpr int kCarsWithoutSlots[] = {77, 80};
    engine::Ref<engine::Object> allCarUI;                    ///< the catalogue page
    engine::Ref<engine::Object> singleCarUI;                 ///< the single-car page
    engine::Ref<engine::Object> singleCarHolder;             ///< parent of the slot tiles
    engine::Ref<engine::Object> customizationAsk;            ///< "paint a new variant?"
    engine::Ref<engine::Object> customizationSlotAsk;        ///< "paint the selected variant?"
    std::vector<engine::Ref<CarPresetView>> _carPresetView;  ///< in slot order
    int slotsCountForThisCar = 0;  ///< slot tiles of the shown car, which is also the number of its next new slot

    bool IsOpen() const { return open_; }
    void Open();
    /// Back to the road, with the car being driven selected again, and the level's sound back on.
    void Close();

    void selectCar(int n);
    void checkUnlockCar(int n);
    void clickUnlockCar();
    void fineUnlockCar();
    bool CheckMultipleRewardRequier();
    bool IsCarAdOnCooldown(int carId) const;
    void CloseNoAdPopup();
    void clickLoadCar();
    void SendOpenCarAnalytics(const char* action);

    void openSingleCar();
    void closeSingleCar();
    /// Selects slot `n` of the shown car for driving and for painting.
    void clickSlot(int n);
    void clickOpenPreCustomizationSlot();
    void clickOpenPreCustomization();
    /// Into the paint shop with the selected slot, or with the next new one when the new-variant question was asked.
    void openCustomization();
    void OnDefaultCustomClicked();
    void OnOldCustomClicked();
    void OnNewCustomClicked();
    void ReleaseSlotPreviews();
    /// The highest saved slot of car `id`; 0 for a car the save has no entry for (logged).
    int SavedSlotsOf(int id) const;
    const std::string& CustomType() const { return customType_; }

    /// The car on the road, whose identifier the showroom restores when it closes without a spawn.
    int DrivenCar() const { return drivenCar_; }
    /// The cars whose tiles the catalogue shows, wholly or in part.
    std::vector<int> CarsInView() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateFrame() override;
    void OnSevenDayTankGranted();
    /// Puts the selected car's picture and those of the tiles in view at the head of the studio's queue, and shows the
    /// loading mark on every picture still waiting.
    void HurryPicturesInView();

    const CarData* Car(int id) const;
    CarElementView* Tile(int id) const;
    void ShowPopup(engine::Ref<engine::Object>& popup);
    void SaveNow();
    void ShowPictures(bool shown);
    void SpawnPlayerCar(int id);
    /// Takes the showroom off the screen; false when it was not open.
    bool Hide();
    void BuildSlotTiles(const CarData& car);

    PlayerProgress* _playerProgress = nullptr;
    std::vector<std::shared_ptr<CarData>> _carsData;
    bool open_ = false;
    int drivenCar_ = 24;
    int drivenSlot_ = 0;
    /// What the car analytics call the chosen look: "default", "old_custom" or "new_custom".
    std::string customType_ = "default";
    bool askedForSlot_ = false;  ///< the question last asked was whether to paint the selected slot
    std::vector<std::shared_ptr<engine::Texture>> _slotPreviewTextures;  ///< owned; released with the tiles
};
