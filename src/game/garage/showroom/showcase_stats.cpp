/*
 * Runs the showroom: browsing cars, unlocking them with rewarded ads and putting the chosen one on
 * the road. Open freezes game time and remembers the driven car and slot; selectCar then previews
 * others by writing config::curcar and config::curslot. Hide puts the remembered pair back, and
 * clickLoadCar makes a preview lasting by replacing that pair before it hides the screen. Lock
 * state comes from the player's progress, and checkUnlockCar brings the tile, the ad counter and
 * the buttons in line with it. While open, each late frame hurries the pictures in view.
 */
#include "game/garage/showroom/showcase_stats.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/garage/pictures/car_picture_studio.h"
#include "game/garage/showroom/car_element_view.h"
#include "game/garage/showroom/car_info_view.h"
#include "game/garage/showroom/car_interactive_buttons_state_machine.h"
#include "game/garage/showroom/rewarded_ad_counter_view.h"
#include "game/garage/unlock/car_unlock_progress.h"
#include "game/level/config.h"
#include "game/level/gameplay_manager.h"
#include "game/services/game_ad_manager.h"
#include "game/services/game_analytics.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/time_manager.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/rate/rate_us_service.h"
#include "game/shell/reward/seven_day_reward_service.h"
#include "game/shell/save/player_progress_service.h"

namespace {
const char* const kPriceFree = "free";
const char* const kPriceReward = "reward";
const char* const kUnlockByAd = "showAD";

SevenDayRewardService* Rewards() {
    return GameContext::Instance ? GameContext::Instance->SevenDayRewardService.Get() : nullptr;
}
}  // namespace

void showcaseStats::OnCreate() {
    // The tank of the daily reward's last cell unlocks while the showroom may stand open on it.
    if (SevenDayRewardService* rewards = Rewards())
        Listen(*rewards, rewards->OnTankGranted, &showcaseStats::OnSevenDayTankGranted);
    if (GameContext::Instance && GameContext::Instance->PlayerProgressService)
        _playerProgress = &GameContext::Instance->PlayerProgress();
    _carsData = CarCatalogue::Load();
    if (CarInteractiveButtonsStateMachine* buttons = _carButtonsStateMachine.Get()) buttons->Initialize();
    // The driven pair, the catalogue and the progress must be set before selectCar, which reads
    // all three.
    drivenCar_ = config::curcar;
    drivenSlot_ = config::curslot;
    selectCar(config::curcar);
}

// The reward may have unlocked the car being looked at, so its tile and buttons are worked out
// again.
void showcaseStats::OnSevenDayTankGranted() { checkUnlockCar(curCar); }

void showcaseStats::OnDestroy() {
    // A scene left with the showroom open must not leave the next one frozen or with a previewed car.
    if (open_) {
        config::curcar = drivenCar_;
        config::curslot = drivenSlot_;
        TimeManager::SetTimeScale(1);
    }
    ReleaseSlotPreviews();
}

const CarData* showcaseStats::Car(int id) const {
    // Cars are matched by ID, not by position, and empty entries are skipped; an unknown ID gives
    // null.
    for (const auto& car : _carsData)
        if (car && car->ID == id) return car.get();
    return nullptr;
}

CarElementView* showcaseStats::Tile(int id) const {
    // Tiles, unlike catalogue records, are found by position, so the tile of car 5 must stand at
    // index 5 of _carElements.
    if (id < 0 || id >= static_cast<int>(_carElements.size())) return nullptr;
    return _carElements[static_cast<size_t>(id)].Get();
}

void showcaseStats::Open() {
    // A second call while open would store the previewed car as the driven one and lose the real
    // one.
    if (open_) return;
    open_ = true;
    drivenCar_ = config::curcar;
    drivenSlot_ = config::curslot;
    TimeManager::SetTimeScale(0);
    if (engine::Object* shown = hud.Get()) shown->SetActive(false);
    if (engine::Object* shown = screen.Get()) shown->SetActive(true);
    ShowPictures(true);
    selectCar(drivenCar_);
    engine::ScrollView* list = catalogueScroll.Get();
    CarElementView* tile = Tile(drivenCar_);
    if (engine::RectTransform* box = tile ? tile->Owner().Get<engine::RectTransform>() : nullptr; list && box)
        list->Reveal(*box);
    GameAnalytics::SendOpenGarageEvent();
}

void showcaseStats::Close() {
    // The level is told only when the showroom was really open, so a repeated Close does nothing.
    if (!Hide()) return;
    if (gameplayManager* level = gameplayManager::instance.Get()) level->clickCloseSelectCar();
}

bool showcaseStats::Hide() {
    if (!open_) return false;
    open_ = false;
    closeSingleCar();
    config::curcar = drivenCar_;
    // The slot has to be restored here: if the driven car is also the selected one, selectCar sees
    // no change of car and leaves config::curslot alone.
    config::curslot = drivenSlot_;
    selectCar(drivenCar_);
    if (engine::Object* shown = screen.Get()) shown->SetActive(false);
    if (engine::Object* shown = hud.Get()) shown->SetActive(true);
    ShowPictures(false);
    TimeManager::SetTimeScale(1);
    return true;
}

void showcaseStats::OnLateFrame() {
    if (open_) HurryPicturesInView();
}

std::vector<int> showcaseStats::CarsInView() const {
    std::vector<int> seen;
    engine::ScrollView* list = catalogueScroll.Get();
    // The viewport is the visible part of the list; without one, the scroll view's own rectangle
    // serves.
    engine::RectTransform* view = !list                  ? nullptr
                                  : list->viewport.Get() ? list->viewport.Get()
                                                         : list->Owner().Get<engine::RectTransform>();
    if (!view) return seen;
    // Tiles stand where the last layout put them, so a page the player scrolls to counts from the next frame.
    engine::Rect area = view->ScreenArea();
    for (const auto& tile : _carElements) {
        const CarElementView* shown = tile.Get();
        const engine::RectTransform* box = shown ? shown->Owner().Get<engine::RectTransform>() : nullptr;
        if (!box || !shown->Owner().ActiveInHierarchy()) continue;
        engine::Vec2 overlap = area.Intersect(box->ScreenArea()).Size();
        // Both sides must overlap by more than zero, so a tile that only touches the edge of the
        // view does not count.
        if (overlap.x > 0 && overlap.y > 0) seen.push_back(shown->CarID());
    }
    return seen;
}

void showcaseStats::HurryPicturesInView() {
    CarPictureStudio* studio = pictures.Get();
    if (!studio) return;
    for (int car : CarsInView())
        if (!studio->IsReady(car)) studio->Hurry(car);
    // Hurried after the tiles, even when its picture is ready.
    studio->Hurry(curCar);  // the sheet's large picture goes first of all
    // A stand-in turns a loading mark until its photograph comes.
    for (const auto& tile : _carElements)
        if (CarElementView* view = tile.Get()) view->ShowLoading(!studio->IsReady(view->CarID()));
    if (CarInfoView* sheet = _carInfoView.Get()) sheet->ShowLoading(!studio->IsReady(curCar));
}

void showcaseStats::ShowPictures(bool shown) {
    // Pictures are taken only while someone looks at them; a map that never opens the showroom pays nothing.
    if (CarPictureStudio* studio = pictures.Get()) studio->Owner().SetActive(shown);
}

void showcaseStats::selectCar(int n) {
    const CarData* car = Car(n);
    // An unknown car leaves the selection and the config untouched.
    if (!car) {
        engine::Log::Warning("The showroom has no car {}", n);
        return;
    }
    // Another car is shown as delivered until one of its slots is chosen; the driven one in the slot it wears.
    if (n != curCar) {
        // With car 5 driven in slot 2, choosing car 8 gives slot 0 and going back to car 5 gives
        // slot 2. Choosing the same car again keeps its slot, which is why curCar is updated only
        // after this test.
        config::curslot = n == drivenCar_ ? drivenSlot_ : 0;
        OnDefaultCustomClicked();
    }
    curCar = n;
    for (auto& tile : _carElements)
        if (CarElementView* view = tile.Get()) {
            // All tiles are cleared first, so only one ends up selected; without progress the
            // padlocks stay as they were.
            view->UnSelect();
            const CarData* shown = Car(view->CarID());
            if (shown && _playerProgress) view->ShowLock(!CarUnlockProgress::IsUnlocked(*shown, *_playerProgress));
        }
    if (CarElementView* view = Tile(n)) view->Select();
    // This is only a preview: the car on the road does not change until SpawnPlayerCar runs.
    config::curcar = n;
    if (CarInfoView* sheet = _carInfoView.Get()) {
        std::shared_ptr<engine::Texture> picture;
        if (CarPictureStudio* studio = pictures.Get()) picture = studio->Picture(n);
        sheet->UpdateInfo(*car, picture);
    }
    // Comes last because a locked car's tile has to trade the plain selection set above for the
    // locked one.
    checkUnlockCar(n);
}

void showcaseStats::checkUnlockCar(int n) {
    const CarData* car = Car(n);
    // Without progress nobody can tell whether the car is unlocked, so the tile, counter and
    // buttons keep their state.
    if (!car || !_playerProgress) return;
    RewardedAdCounterView* counter = _rewardedAdCounterView.Get();
    CarInteractiveButtonsStateMachine* buttons = _carButtonsStateMachine.Get();
    if (CarUnlockProgress::IsUnlocked(*car, *_playerProgress)) {
        if (CarElementView* view = Tile(n)) {
            view->Select();
            view->ShowLock(false);
        }
        if (counter) counter->SetUnlock();
        if (buttons) buttons->SetState(CarInteractiveButtonsStateMachine::FREE_OR_UNLOCKED_STATE);
        return;
    }
    if (CarElementView* view = Tile(n)) view->SelectLocked();
    if (counter) {
        counter->SetRequierCounterText(CarUnlockProgress::CounterText(*_playerProgress, n));
        Instant deadline;
        // The deadline is used only when a cooldown is running and the lookup succeeds. Otherwise
        // the countdown is stopped, as it may still belong to the car selected before.
        if (IsCarAdOnCooldown(n) && _playerProgress->CarAdCooldownDataHolder.TryGetCooldownDeadline(n, deadline))
            counter->StartCountdown(deadline);
        else
            counter->ForceStopCountdown();
    }
    if (buttons) buttons->SetState(CarInteractiveButtonsStateMachine::REWARDED_AD_STATE);
}

bool showcaseStats::IsCarAdOnCooldown(int carId) const {
    return _playerProgress && CarUnlockProgress::IsOnCooldown(*_playerProgress, carId, engine::Clock::Now());
}

void showcaseStats::ShowPopup(engine::Ref<engine::Object>& popup) {
    if (engine::Object* shown = popup.Get()) shown->SetActive(true);
}

void showcaseStats::clickUnlockCar() {
    // The same cooldown test that starts the countdown also guards the tap, so the rule does not
    // rest on the blocker alone.
    if (IsCarAdOnCooldown(curCar)) return;
    if (GameAdManager::IsRewardedReady()) {
        // The car is not unlocked here but in fineUnlockCar, the first of the two callbacks; the
        // second only shows the failure popup.
        GameAdManager::Instance()->ShowRewarded(
            this, [this] { fineUnlockCar(); }, [this] { ShowPopup(rewardFailed); });
        return;
    }
    ShowPopup(adsNotReady);
    GameAnalytics::SendOpenErrorPopupEvent();
}

void showcaseStats::CloseNoAdPopup() {
    if (engine::Object* shown = adsNotReady.Get()) shown->SetActive(false);
    GameAnalytics::SendCloseErrorPopupEvent();
}

bool showcaseStats::CheckMultipleRewardRequier() {
    // True means that the car is not yet earned and makes fineUnlockCar stop before the unlock;
    // without progress the answer is false.
    return _playerProgress && CarUnlockProgress::CountWatchedAd(*_playerProgress, curCar);
}

// Handles one watched ad for the car selected at that moment: the cooldown starts first, then the
// ad either counts towards the car or unlocks it.
void showcaseStats::fineUnlockCar() {
    if (!_playerProgress) return;
    CarUnlockProgress::StartCooldown(*_playerProgress, curCar, engine::Clock::Now());
    Instant deadline;
    // The deadline can be read only after StartCooldown has stored it.
    if (RewardedAdCounterView* counter = _rewardedAdCounterView.Get();
        counter && _playerProgress->CarAdCooldownDataHolder.TryGetCooldownDeadline(curCar, deadline))
        counter->StartCountdown(deadline);
    // More ads are needed: the counter text is refreshed and the progress saved, but no unlock,
    // popup or event follows.
    if (CheckMultipleRewardRequier()) {
        checkUnlockCar(curCar);
        SaveNow();
        return;
    }
    ShowPopup(rewardFine);
    // The unlock has to be recorded before checkUnlockCar, which reads it back from the progress
    // and, through SetUnlock, also ends the countdown started above.
    CarUnlockProgress::AddUnlocked(*_playerProgress, curCar);
    checkUnlockCar(curCar);
    SendOpenCarAnalytics(kUnlockByAd);
    if (GameContext::Instance)
        if (RateUsService* rateUs = GameContext::Instance->RateUsService.Get()) rateUs->TriggerNewCarUnlockedEvent();
    // Saved after the cooldown and the unlock are both recorded, so one save holds them together.
    SaveNow();
}

void showcaseStats::SaveNow() {
    if (GameContext::Instance)
        if (PlayerProgressService* service = GameContext::Instance->PlayerProgressService.Get()) service->Save();
}

void showcaseStats::SendOpenCarAnalytics(const char* action) {
    if (const CarData* car = Car(curCar)) GameAnalytics::SendOpenCarEvent(car->GetCarNameForAnalytics(), action);
}

void showcaseStats::clickLoadCar() {
    const CarData* car = Car(curCar);
    // A locked car can be previewed but not driven, whatever the buttons show.
    if (!car || !_playerProgress || !CarUnlockProgress::IsUnlocked(*car, *_playerProgress)) return;
    // Sent before drivenCar_ changes, because afterwards the comparison with curCar would always
    // be true.
    GameAnalytics::SendCloseGarageEvent(drivenCar_ == curCar, GameAnalytics::GarageCloseActionType::SpawnCar);
    drivenCar_ = curCar;
    // Both driven values must be replaced before Hide, which copies them back into the config;
    // with the old ones it would undo the player's choice.
    drivenSlot_ = config::curslot;
    // Hidden first: that shows the HUD again, which the car change then covers until the new car stands there; the
    // level's sound comes back with the new car.
    Hide();
    SpawnPlayerCar(curCar);
    bool unlockedByAd = car->UnlockType == CarUnlockType::RewardedAd;
    GameAnalytics::SendChangeCarEvent(car->GetCarNameForAnalytics(), unlockedByAd ? kPriceReward : kPriceFree,
                                      customType_);
}

void showcaseStats::SpawnPlayerCar(int id) {
    // The config is set before the level loads the car, so both name the same one.
    config::curcar = id;
    if (gameplayManager* level = gameplayManager::instance.Get()) level->loadNewCar(id);
}
