#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/shell/save/time_limited_events_data.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
class Texture;
}  // namespace engine
class CarPictureStudio;
class TlePreStartWindowAnalytics;
struct CarData;
struct ScenarioData;

/// How the event car became the player's to drive.
enum class CarSelectedType {
    unlocked = 0,        ///< it was drivable already
    openedByReward = 1,  ///< a rewarded ad opened it here
};

/// The picture behind the prestart screen of one event.
struct PrestartScreenBackgroundsHolder {
    std::string EventName;
    std::shared_ptr<engine::Texture> Background;
};

/// The event car's button: its picture and what pressing it does.
struct CarSelectionOptionView {
    engine::Ref<engine::Object> _root;  ///< shown and hidden as a whole; the button's object when unset
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _carDescriptionText;
    engine::Ref<engine::Object> _adIcon;     ///< optional: the ad mark the description's sprite tag stands for
    engine::Ref<engine::Text> _carNameText;  ///< optional: the car's full name

    engine::Button* Button() const;
};

/// The screen between an event's card and its run: the event's name over its own picture and the event car, which
/// the player starts the run with, opening it for one rewarded ad when it is a locked rewarded-ad car.
class TimeLimetedEventsPrestartScreen : public engine::Component {
public:
    using EventData = TimeLimitedEventsData::EventData;

    static constexpr const char* kPlay = "PLAY";
    static constexpr const char* kGetNow = "GET NOW <sprite=0>";
    static constexpr const char* kAdSprite = "<sprite=0>";

    std::vector<PrestartScreenBackgroundsHolder> _prestartScreenBackgroundsHolders;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Button> _closeButton;
    CarSelectionOptionView _eventCarOption;
    engine::Ref<TlePreStartWindowAnalytics> _tlePreStartWindowAnalytics;
    engine::Ref<CarPictureStudio> _pictureStudio;  ///< optional: draws the car's picture in place of its sprite

    /// The car was chosen and is drivable: the event's run may start with it.
    engine::Event<int, CarSelectedType> OnCarSelected;

    /// An event car option with a button exists.
    bool IsConfigured() const;
    void Show(const EventData& eventData, std::shared_ptr<const ScenarioData> scenarioData);
    void Hide();
    /// The event car's button: starts with a drivable car, opens a locked rewarded-ad car by an ad first.
    void ChooseCar();
    /// What the car's button says: "PLAY" for a drivable car, "GET NOW" with the ad mark for a locked rewarded-ad
    /// car, nothing for a car the catalogue lacks.
    static std::string CarDescription(const CarData* car, const std::deque<int>& unlockedCars);

    bool IsWaitingForReward() const { return _isWaitingForReward; }
    const EventData* CurrentEvent() const { return _currentEventData.get(); }

private:
    void OnCreate() override;

    void Close();
    void SetUpEventCar(int carId);
    void ShowOption(bool shown);
    void OpenByReward(const CarData& car);
    void RewardGranted(int carId);
    std::string LocationName() const;

    std::unique_ptr<EventData> _currentEventData;
    std::shared_ptr<const ScenarioData> _currentScenarioData;
    bool _isWaitingForReward = false;
};
