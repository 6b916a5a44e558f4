/*
 * Applies a level index to lists of content entries, each tagged with a level. The switcher moves
 * the shared spawn and finish points, then sets every entry on or off; the disabler only turns the
 * selected entries off. Both store the index first and raise their event last, so listeners see
 * the finished state.
 */
#include "game/scenarios/entry/scenario_content.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace {

void ShowAll(const ScenarioContent& entry, bool shown) {
    for (const engine::Ref<engine::Object>& part : entry.Content())
        if (engine::Object* object = part.Get()) object->SetActive(shown);
}

}  // namespace

void ScenarioContentSwitcher::Initialize(int levelIndex) {
    _levelIndex = levelIndex;
    // The first entry with this level wins, so a duplicate further down the list has no effect.
    auto points = std::find_if(_spawnPointPositions.begin(), _spawnPointPositions.end(),
                               [levelIndex](const SpawnPoints& entry) { return entry.Level() == levelIndex; });
    if (points == _spawnPointPositions.end()) {
        engine::Log::Error("[ScenarioContentSwitcher] No SpawnPoints found for Level ID: {}!", levelIndex);
        // Leaving here keeps points and content as they were and raises no event, though
        // LevelIndex already returns the new index.
        return;
    }
    if (engine::Transform* spawn = _spawnPoint.Get(); spawn && points->_spawnPoint) Place(*spawn, *points->_spawnPoint);
    if (engine::Transform* finish = _finishPoint.Get(); finish && points->_finishPoint)
        Place(*finish, *points->_finishPoint);
    // With entries for levels 0, 1 and 2 and index 1, Cumulative shows 0 and 1 and hides 2, while
    // Sequential shows only 1.
    for (const ScenarioContent& entry : _scenarioContents) ShowAll(entry, entry.SelectedAt(levelIndex, _displayMode));
    OnInitializationCompleted.Raise();
}

void ScenarioContentSwitcher::Place(engine::Transform& point, const engine::Object& from) const {
    point.SetPosition(from.Position());
    // Position is always taken over; rotation and scale only when their flags allow it, otherwise
    // the point keeps its own.
    if (_alowRotation) point.SetRotation(from.Rotation());
    if (_alowScale) point.SetLocalScale(from.LocalScale());
}

void ScenarioContentDisabler::Initialize(int levelIndex) {
    _levelIndex = levelIndex;
    for (const ScenarioContent& entry : _scenarioContents) {
        // Selection means the opposite of the switcher's here: with Cumulative and index 1, the
        // entries for levels 0 and 1 are hidden and that for level 2 is not touched.
        bool selected = entry.SelectedAt(levelIndex, _displayMode);
        engine::Log::Info("{}  {}", levelIndex, selected ? "True" : "False");
        if (selected) ShowAll(entry, false);
    }
    OnInitializationCompleted.Raise();
}
