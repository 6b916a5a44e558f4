/*
 * Feeds the HUD's progress bar from the car's Z position. `Initialize` reads the level's distance,
 * fixes the start and target points and picks either the bar or the endless sign; each frame then
 * updates the bar until the finish is passed.
 */
#include "game/scenarios/endless/endless_road_progress_bar.h"

#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/endless/endless_road_scenario_content_switcher.h"
#include "game/scenarios/endless/road_progress.h"
#include "game/scenarios/endless/views/straight_race_progress_bar.h"
#include "packages/drive/car_controller.h"

void EndlessRoadProgressBar::OnCreate() { Listen(gameplayManager::OnChangeCar, &EndlessRoadProgressBar::CarChanged); }

// Only the car being followed changes; the start and target stay where `Initialize` put them.
void EndlessRoadProgressBar::CarChanged(drive::CarController& car) { _car = &car.Owner(); }

void EndlessRoadProgressBar::Initialize() {
    // Without a content switcher `_distance` keeps the value it was set up with.
    if (EndlessRoadScenarioContentSwitcher* levels = contentSwitcher.Get())
        _distance = levels->GetEndlessRoadScenarioContent().Distance();
    if (gameplayManager::HasPlayerCar()) _car = &gameplayManager::instance->car->Owner();
    // With no car yet, the start is taken as the world origin.
    _carStartPosition = _car ? _car->Position() : engine::Vec3(0);
    _targetPosition = _carStartPosition + engine::kForward * _distance;
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    if (!hud) return;
    if (engine::Object* panel = hud->StraightRaceProgressBar.Get())
        _straightRaceProgressBar = panel->Get<StraightRaceProgressBar>();
    if (_distance > 0) {
        if (StraightRaceProgressBar* bar = _straightRaceProgressBar.Get()) bar->Activate();
    } else if (engine::Object* endless = hud->InfinityIcon.Get()) {
        endless->SetActive(true);
    }
}

void EndlessRoadProgressBar::OnFrame() {
    engine::Transform* car = _car.Get();
    StraightRaceProgressBar* bar = _straightRaceProgressBar.Get();
    if (!car || !bar || _distance <= 0) return;
    float z = car->Position().z;
    bar->SetProgress(EndlesRoad::RoadProgress(z, _carStartPosition.z, _targetPosition.z));
    engine::Transform* finish = _finish.Get();
    // The finish object's own position decides here, not `_targetPosition`. The flag makes the bar
    // go away just once, even if the car drives back and crosses again.
    if (!_passedFinish && finish && z > finish->Position().z) {
        _passedFinish = true;
        bar->Deactivate();
    }
}
