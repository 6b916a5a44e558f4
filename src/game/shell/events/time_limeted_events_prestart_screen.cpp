/*
 * Shows one event's prestart screen and turns a press on its car button into a single answer, the
 * `OnCarSelected` event. `Show` copies the event and keeps the scenario; the car button, the close
 * button and the analytics read those until `Hide` drops them. A press either raises the event at
 * once for an unlocked car or goes through a rewarded ad, whose success callback adds the car to
 * the save first. Cars are looked up by identifier in the catalogue each time, and the unlocked
 * list is read from the loaded save.
 */
#include "game/shell/events/time_limeted_events_prestart_screen.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/widgets.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/services/game_ad_manager.h"
#include "game/services/game_analytics.h"
#include "game/services/tle_pre_start_window_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_unlock_rules.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/shell/save/player_progress.h"

namespace {
constexpr const char* kOpenAction = "showAD";

/// The catalogue's record of the car; none for a negative identifier or one without a record.
const CarData* FindCar(int carId) {
    // A missing catalogue, a negative identifier and an unknown car all give null, so callers need
    // only one check. The pointer belongs to the catalogue; callers use it at once and do not
    // store it.
    const carsData* catalogue = carsData::OfGame();
    if (!catalogue || carId < 0) return nullptr;
    for (const std::shared_ptr<CarData>& car : catalogue->_carsData)
        if (car && car->ID == carId) return car.get();
    return nullptr;
}

// Returns a reference to the save's own list, so a car added by a reward shows up on the next
// call. The static empty list gives the reference something to point at when no save is loaded.
const std::deque<int>& UnlockedCars() {
    static const std::deque<int> kNone;
    PlayerProgress* save = GameContext::LoadedProgress();
    return save ? save->UnlockedCars : kNone;
}

bool IsUnlocked(const CarData& car) { return CarUnlockResolver::IsCarUnlocked(car, UnlockedCars()); }
}  // namespace

engine::Button* CarSelectionOptionView::Button() const { return _button.Get(); }

// The events window asks this before showing the screen: without a car button the player could
// never choose, so it starts the run directly instead.
bool TimeLimetedEventsPrestartScreen::IsConfigured() const { return _eventCarOption.Button() != nullptr; }

void TimeLimetedEventsPrestartScreen::OnCreate() {
    if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, [this] { Close(); });
    if (engine::Button* car = _eventCarOption.Button()) car->onClick.Add(this, [this] { ChooseCar(); });
}

std::string TimeLimetedEventsPrestartScreen::CarDescription(const CarData* car, const std::deque<int>& unlockedCars) {
    if (!car) return {};
    if (car->UnlockType == CarUnlockType::RewardedAd && !CarUnlockResolver::IsCarUnlocked(*car, unlockedCars))
        return kGetNow;
    return kPlay;
}

void TimeLimetedEventsPrestartScreen::Show(const EventData& eventData,
                                           std::shared_ptr<const ScenarioData> scenarioData) {
    // Stored before anything else, because `LocationName` reads the scenario when the opening is
    // reported below and `ChooseCar` reads the car's identifier from the event.
    _currentEventData = std::make_unique<EventData>(eventData);
    _currentScenarioData = std::move(scenarioData);
    if (engine::Text* header = _header.Get()) header->text = eventData.EventName;
    // The first holder with the event's name wins. With no match the background keeps the texture
    // it already has.
    auto holder = std::find_if(_prestartScreenBackgroundsHolders.begin(), _prestartScreenBackgroundsHolders.end(),
                               [&](const auto& h) { return h.EventName == eventData.EventName; });
    if (holder != _prestartScreenBackgroundsHolders.end())
        if (engine::Image* background = _background.Get()) background->texture = holder->Background;
    SetUpEventCar(eventData.RecomendedCarID);
    Owner().SetActive(true);
    if (TlePreStartWindowAnalytics* analytics = _tlePreStartWindowAnalytics.Get())
        analytics->OnPreStartWindowOpened(LocationName());
}

// After this `CurrentEvent` is null and `LocationName` is empty, so anything that needs them must
// run before the call.
void TimeLimetedEventsPrestartScreen::Hide() {
    Owner().SetActive(false);
    _currentEventData.reset();
    _currentScenarioData.reset();
}

void TimeLimetedEventsPrestartScreen::Close() {
    // Reported before `Hide`, which drops the scenario the location name comes from.
    if (TlePreStartWindowAnalytics* analytics = _tlePreStartWindowAnalytics.Get())
        analytics->OnPreStartWindowClosedBackButton(LocationName());
    Hide();
}

std::string TimeLimetedEventsPrestartScreen::LocationName() const {
    return _currentScenarioData ? _currentScenarioData->LocationAnalyticsName : std::string{};
}

void TimeLimetedEventsPrestartScreen::ShowOption(bool shown) {
    if (engine::Object* root = _eventCarOption._root.Get())
        root->SetActive(shown);
    else if (engine::Button* button = _eventCarOption.Button())
        button->Owner().SetActive(shown);
}

void TimeLimetedEventsPrestartScreen::SetUpEventCar(int carId) {
    const CarData* car = FindCar(carId);
    // Covers an event that names no car as well as one the catalogue lacks: the whole option
    // disappears and its old texts stay unseen.
    if (!car) {
        ShowOption(false);
        return;
    }
    ShowOption(true);
    if (engine::Image* icon = _eventCarOption._icon.Get()) {
        // The studio takes precedence over the sprite. Without a studio, a car with an empty
        // sprite path leaves the icon as it was.
        if (CarPictureStudio* studio = _pictureStudio.Get()) {
            studio->Hurry(car->ID);
            icon->texture = studio->Picture(car->ID);
        } else if (!car->PreviewSprite.empty()) {
            icon->texture = engine::Resources::Load<engine::Texture>(car->PreviewSprite);
        }
    }
    std::string description = CarDescription(car, UnlockedCars());
    // Looks for the tag in the finished text, so the mark follows whatever `CarDescription`
    // decided and the unlock rule is not repeated here.
    bool withAd = description.find(kAdSprite) != std::string::npos;
    // With an icon object, "GET NOW <sprite=0>" is cut at position 8 to "GET NOW ", and the loop
    // then drops the trailing space to leave "GET NOW". Without one the label keeps the tag.
    if (engine::Object* adIcon = _eventCarOption._adIcon.Get()) {
        adIcon->SetActive(withAd);
        // The mark stands beside the words, so the label keeps the words alone.
        if (withAd) description = description.substr(0, description.find(kAdSprite));
        while (!description.empty() && description.back() == ' ') description.pop_back();
    }
    if (engine::Text* text = _eventCarOption._carDescriptionText.Get()) text->text = description;
    if (engine::Text* name = _eventCarOption._carNameText.Get()) name->text = car->GetCarFullName();
}

void TimeLimetedEventsPrestartScreen::ChooseCar() {
    // With no event shown the identifier is -1, which `FindCar` rejects, so the press ends in the
    // warning.
    int carId = _currentEventData ? _currentEventData->RecomendedCarID : -1;
    const CarData* car = FindCar(carId);
    if (!car) {
        engine::Log::Warning("[TimeLimetedEventsPrestartScreen] Car '{}' was not found.", carId);
        return;
    }
    // Checked before the unlock type, so a rewarded-ad car that is already open starts without
    // another ad.
    if (IsUnlocked(*car)) {
        OnCarSelected.Raise(carId, CarSelectedType::unlocked);
        return;
    }
    if (car->UnlockType == CarUnlockType::RewardedAd) {
        OpenByReward(*car);
        return;
    }
    engine::Log::Warning("[TimeLimetedEventsPrestartScreen] Car '{}' cannot be opened from prestart screen.", carId);
}

void TimeLimetedEventsPrestartScreen::OpenByReward(const CarData& car) {
    // Ignores further presses while an ad is pending, so one request cannot turn into several.
    if (_isWaitingForReward) return;
    GameAdManager* ads = GameAdManager::Instance();
    if (!ads || !GameAdManager::IsRewardedReady()) {
        engine::Log::Warning("[TimeLimetedEventsPrestartScreen] Rewarded ad is not ready.");
        return;
    }
    // Set before the call, so that a callback running straight away clears the flag and is not
    // overwritten afterwards.
    _isWaitingForReward = true;
    // The callback may run long after this method returns, so it captures the identifier by value,
    // not the `car` reference.
    int carId = car.ID;
    ads->ShowRewarded(
        this, [this, carId] { RewardGranted(carId); },
        [this] {
            _isWaitingForReward = false;
            engine::Log::Warning("[TimeLimetedEventsPrestartScreen] Rewarded ad failed.");
        });
}

void TimeLimetedEventsPrestartScreen::RewardGranted(int carId) {
    _isWaitingForReward = false;
    if (PlayerProgress* save = GameContext::LoadedProgress(); save && carId >= 0) {
        std::deque<int>& unlocked = save->UnlockedCars;
        // Keeps the list free of duplicates and sends the opening event only when the car is
        // really new to it.
        if (std::find(unlocked.begin(), unlocked.end(), carId) == unlocked.end()) {
            unlocked.push_back(carId);
            if (const CarData* car = FindCar(carId)) GameAnalytics::SendOpenCarEvent(car->name, kOpenAction);
        }
    }
    // Redraws the option with the car now in the unlocked list, and does so before raising the
    // event, since the window's handler may hide this screen.
    SetUpEventCar(carId);
    OnCarSelected.Raise(carId, CarSelectedType::openedByReward);
}
