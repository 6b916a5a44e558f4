#include "game/scenarios/content/scenario_content_switcher.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

bool ScenarioContent::SelectedFor(int levelIndex, SwitchScenarioMode mode) const {
    return mode == SwitchScenarioMode::Sequential ? _level == levelIndex : levelIndex >= _level;
}

namespace {

void PlaceOn(engine::Transform& point, const engine::Transform& place, bool rotation, bool scale) {
    point.SetPosition(place.Position());
    if (rotation) point.SetRotation(place.Rotation());
    if (scale) point.SetLocalScale(place.LocalScale());
}

}  // namespace

void ScenarioContentSwitcher::Initialize(int levelIndex) {
    _levelIndex = levelIndex;
    const SpawnPoints* places = nullptr;
    for (const SpawnPoints& entry : _spawnPointPositions)
        if (entry.Level() == levelIndex) {
            places = &entry;
            break;
        }
    if (!places) {
        engine::Log::Error("[ScenarioContentSwitcher] No SpawnPoints found for Level ID: {}!", levelIndex);
        return;
    }
    if (engine::Transform* spawn = _spawnPoint.Get(); spawn && places->SpawnPoint())
        PlaceOn(*spawn, *places->SpawnPoint(), _alowRotation, _alowScale);
    if (engine::Transform* finish = _finishPoint.Get(); finish && places->FinishPoint())
        PlaceOn(*finish, *places->FinishPoint(), _alowRotation, _alowScale);
    for (const ScenarioContent& content : _scenarioContents) {
        bool selected = content.SelectedFor(levelIndex, _displayMode);
        for (const engine::Ref<engine::Object>& object : content.Content())
            if (engine::Object* found = object.Get()) found->SetActive(selected);
    }
    OnInitializationCompleted.Raise();
}
