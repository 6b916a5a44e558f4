#pragma once

#include <memory>
#include <vector>

#include "engine/scene/single.h"

namespace engine {
class Object;
class ScrollView;
}  // namespace engine

class CarElementView;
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

    PlayerProgress* _playerProgress = nullptr;
    std::vector<std::shared_ptr<CarData>> _carsData;
    bool open_ = false;
    int drivenCar_ = 24;
    int drivenSlot_ = 0;
};
