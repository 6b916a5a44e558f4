#include "game/scenarios/cutscene/cutscene_camera.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/cameras/level_cameras.h"
#include "game/level/gameplay_manager.h"
#include "game/scenarios/cutscene/dolly_point_tracker.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/boot/session_data_manager.h"
#include "game/shell/save/player_progress.h"
#include "packages/dolly/dolly_cart.h"
#include "packages/dolly/virtual_camera.h"
#include "packages/drive/car_controller.h"
#include "packages/tween/tweens.h"

namespace {

void SetCartSpeed(DollyPointTracker* tracker, float speed) {
    if (dolly::DollyCart* cart = tracker ? tracker->dollyCart.Get() : nullptr) cart->speed = speed;
}

void ShowHud(bool shown) {
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get()) shown ? hud->Show() : hud->Hide();
}

}  // namespace

void CutsceneCamera::OnCreate() {
    if (DollyPointTracker* tracker = _dollyPointTracker.Get()) {
        Listen(*tracker, tracker->OnChangeWaypoint, [this](int index) { OnWaypoint(index); });
        Listen(*tracker, tracker->OnCompletePath, [this] { OnPathEnd(); });
    }
}

void CutsceneCamera::BeginFlight() {
    if (engine::Object* root = _root.Get()) root->SetActive(true);
    // The player's camera is the level's main camera; only its drawing stops, so its listener and rig go on.
    if (levelCameras* cameras = levelCameras::instance.Get()) cam = cameras->mainCamera;
    if (dolly::VirtualCamera* view = _virtualCamera.Get(); view && _useLookAtTarget) view->lookAt = _targetTransform;
    if (_smoothStartFlag) StartRoutine(SlowStart());
    // Hiding the HUD lets go of every touch control, as a finger on a hidden pedal presses nothing.
    ShowHud(false);
    // At a level's first frame the car's controller has not started yet: its body is the car's own.
    if (gameplayManager* level = gameplayManager::instance.Get())
        if (engine::RigidBody* body = level->CarBody()) body->SetVelocity(engine::Vec3(0));
}

engine::Routine CutsceneCamera::Initialize() {
    engine::Ref<CutsceneCamera> self = this;
    BeginFlight();
    co_await engine::EndOfFrame();
    if (!self) co_return;
    if (engine::Camera* player = self->cam.Get()) player->SetEnabled(false);
}

engine::Routine CutsceneCamera::SlowStart() {
    SetCartSpeed(_dollyPointTracker.Get(), _smoothStartSpeed);
    co_await engine::Seconds(_smoothStartSec);
    SetCartSpeed(_dollyPointTracker.Get(), _smoothFinihSpeed);
}

void CutsceneCamera::OnWaypoint(int index) {
    if (!_useLookAtTarget) return;
    engine::Transform* target = _targetTransform.Get();
    auto stop = std::find_if(_lookAtObjectViaTimes.begin(), _lookAtObjectViaTimes.end(),
                             [index](const LookAtObjectViaTime& entry) { return entry.WaypointIndex == index; });
    if (!target || stop == _lookAtObjectViaTimes.end() || !stop->LookAyTarget) return;
    engine::Vec3 to = stop->LookAyTarget->Position();
    if (_smoothTransition)
        tween::Tweens::Move(*target, to, _smoothTransitionTime);
    else
        target->SetPosition(to);
}

void CutsceneCamera::OnPathEnd() {
    if (_skip)
        CompletePath();
    else
        StartRoutine(CompleteAfterDelay());
}

engine::Routine CutsceneCamera::CompleteAfterDelay() {
    co_await engine::Seconds(_delayAfterCompletePath);
    CompletePath();
}

void CutsceneCamera::Skip() {
    _skip = true;
    if (dolly::DollyCart* cart = _dollyPointTracker ? _dollyPointTracker->dollyCart.Get() : nullptr)
        cart->SetPosition(1);
}

void CutsceneCamera::CompletePath() {
    if (engine::Camera* player = cam.Get()) player->SetEnabled(true);
    Owner().SetActive(false);
    ShowHud(true);
    OnCompletePathStatic.Raise();
}

void CutsceneScenarioCamera::OverrideParameters(int levelNumber, bool skipCutScene) {
    _levelNumber = levelNumber;
    _skipCutScene = skipCutScene;
}

engine::Routine CutsceneScenarioCamera::Initialize() {
    engine::Ref<CutsceneScenarioCamera> self = this;
    const ScenarioArgs* args = ScenarioUtils::CurrentRun();
    const std::string name = args ? args->ScenarioData().ScenarioName : std::string{};
    bool known = args && std::any_of(_scenarioDatas.begin(), _scenarioDatas.end(),
                                     [&](const auto& data) { return data && data->ScenarioName == name; });
    if (DollyPointTracker* tracker = _dollyPointTracker.Get()) tracker->CalculateNormalizedWaypointPositions();
    bool due = known && args->LevelIndex == _levelNumber;
    if (due && _showOnce) {
        const auto& seen = GameContext::Instance->PlayerProgress().ScenarioCutsceneShowedDatas;
        due = std::none_of(seen.begin(), seen.end(), [&](const ScenarioCutsceneShowedData& record) {
            return record.Level_name == name && record.Level_number == _levelNumber;
        });
    }
    if (!due) {
        Owner().SetActive(false);
        co_return;
    }
    _show = SessionDataManager::GetBool(ShowCutsceneKey, true);
    if (_show && !_skipCutScene) {
        BeginFlight();
        co_await engine::EndOfFrame();
        if (!self) co_return;
        if (engine::Camera* player = self->cam.Get()) player->SetEnabled(false);
        co_return;
    }
    co_await engine::EndOfFrame();
    if (!self) co_return;
    SessionDataManager::SetBool(self->ShowCutsceneKey, true);
    self->Owner().SetActive(false);
    OnCompletePathStatic.Raise();
}

void CutsceneScenarioCamera::CompletePath() {
    GameContext* context = GameContext::Instance.Get();
    if (const ScenarioArgs* args = context ? context->SessionData.ScenarioArgs.get() : nullptr) {
        ScenarioCutsceneShowedData seen;
        seen.Level_number = args->LevelIndex;
        seen.Level_name = args->ScenarioData().ScenarioName;
        context->PlayerProgress().ScenarioCutsceneShowedDatas.push_back(std::move(seen));
    }
    CutsceneCamera::CompletePath();
}
