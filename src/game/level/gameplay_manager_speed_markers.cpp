// The level driver's part in speed tests: what an armed speed marker does when the player's car passes it.

#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/speed/scenario_speed_win_lose.h"
#include "game/world/labels/speed_marker.h"
#include "packages/drive/car_controller.h"

int gameplayManager::ScenarioLevelIndex() const { return ScenarioSpeedWinLose::CurrentLevelIndex(); }

namespace {

// Without level cameras there is no photo, and the caller carries on with its rules and events.
void TakePhoto(engine::Object* marker, float kmh, int reward) {
    levelCameras* views = levelCameras::instance.Get();
    if (!views) return;
    views->speedMarkerObject = marker;
    views->ShowSpeedPanelResult(kmh, static_cast<float>(reward));
}

void ShowNeedMoreSpeed() {
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* view = hud->NeedMoreSpeedView.Get()) view->SetActive(true);
}

}  // namespace

// Sorts a passed marker into start, finish or plain, in that order, so one flagged as both start
// and finish acts as a start.
void gameplayManager::checkSpeedMarker(int speed, engine::Object* marker, int reward, speedMarker& speedmarker) {
    drive::CarController* controller = car.Get();
    const float kmh = controller ? controller->SpeedKmh() : 0;
    // Strictly faster: for a marker of 100, a car at 100 fails and one at 100.5 passes. Without a
    // controller the speed counts as 0.
    const bool faster = kmh > static_cast<float>(speed);
    ScenarioSpeedWinLose* rules = speedmarker.Owner().Get<ScenarioSpeedWinLose>();
    // A marker of another level, or one that belongs to no speed test (a gate on a free-roam map), only breaks.
    if (!rules || rules->_index != ScenarioLevelIndex()) {
        if (faster) speedmarker.EnableGalssEffect(true);
        return;
    }
    if (speedmarker.startCheckYourSpeed) {
        if (faster) speedmarker.EnableGalssEffect(true);
        // A start marker only opens the check: the speed rules are not told and
        // `OnCrossSpeedMarker` is not raised.
        OnCheckYourSpeed.Raise(true);
        return;
    }
    if (speedmarker.finishCheckYourSpeed) {
        TakePhoto(marker, kmh, reward);
        // The finish does not look at `faster`: 40 km/h and 140 km/h both get the photo and this
        // call, which comes before the events.
        rules->ReachSpeed();
        OnCheckYourSpeed.Raise(false);
        OnCrossSpeedMarker.Raise();
        speedmarker.EnableGalssEffect(false);
        return;
    }
    if (faster) {
        // Noted even when `_cam` is off and no photo follows.
        if (levelCameras* views = levelCameras::instance.Get()) views->speedMarkerObject = marker;
        if (rules->_cam) {
            TakePhoto(marker, kmh, reward);
            engine::Log::Info(std::string("CAM ") + (rules->_cam ? "True" : "False"));
        }
        rules->ReachSpeed();
        speedmarker.EnableGalssEffect(false);
    } else {
        ShowNeedMoreSpeed();
        rules->NotReachSpeed();
    }
    // Reached by plain markers whether the car was fast enough or not.
    OnCrossSpeedMarker.Raise();
}
