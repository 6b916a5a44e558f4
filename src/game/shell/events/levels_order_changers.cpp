/*
 * Turns the level index of an event run into the level that is really played, and sets up the
 * scene for it. The index goes through the order list, then a check against the levels the scene
 * holds, with level 0 as the fallback. The content is initialised with the resulting level, while
 * the flight cameras are told the run's own index, so the two numbers must be kept apart.
 */
#include "game/shell/events/levels_order_changers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/scenarios/cutscene/cutscene_camera.h"
#include "game/scenarios/entry/scenario_content.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

// A missing save and an unknown event both give nothing. The first event of that name wins, and
// the caller gets its own copy of the order.
std::optional<std::vector<int>> TimeLimitedEventsLevelsOrderChangerBase::OrderOfEvent(const std::string& eventName) {
    PlayerProgress* save = GameContext::LoadedProgress();
    if (!save) return std::nullopt;
    for (const TimeLimitedEventsData::EventData& event : save->TimeLimitedEventsData.Events)
        if (event.EventName == eventName) return event.LevelsOrder;
    return std::nullopt;
}

int TimeLimitedEventsLevelsOrderChangerBase::GetRemoteLevelIndex(int levelIndex) const {
    if (levelIndex < 0) {
        engine::Log::Error("[TLE] Level index {} is below zero: level 0 is played", levelIndex);
        return 0;
    }
    std::optional<std::vector<int>> order = GetRemoteLevelsOrder();
    int level = levelIndex;
    // With the order 4, 2, 7, index 1 plays level 2, while index 3 lies past the end, logs an
    // error and stays 3. A missing or empty order keeps the index without a message.
    if (order && !order->empty() && levelIndex < static_cast<int>(order->size())) {
        level = (*order)[static_cast<size_t>(levelIndex)];
        engine::Log::Info("[TLE] Level {} replaced with remote {}", levelIndex, level);
    } else if (order && !order->empty()) {
        engine::Log::Error("Level index {} is out of range of remote levels order. Remote levels order length: {}",
                           levelIndex, order->size());
    }
    // This check comes after the replacement because the order's entries are not checked before,
    // and an index that was kept must pass it too. The fallback level 0 is not itself looked up in
    // the scene.
    if (level < 0 || !SceneHoldsLevel(level)) {
        engine::Log::Error("[TLE] The scene holds no level {}: level 0 is played", level);
        return 0;
    }
    return level;
}

bool TimeLimitedEventsLevelsOrderChangerBase::SceneHoldsLevel(int levelIndex) const {
    const ScenarioContentSwitcher* switcher = _scenarioContentSwitcher.Get();
    if (!switcher) return true;  // nothing tells which levels the scene holds
    const auto& points = switcher->_spawnPointPositions;
    return std::any_of(points.begin(), points.end(), [&](const SpawnPoints& p) { return p.Level() == levelIndex; });
}

void TimeLimitedEventsLevelsOrderChangerBase::InitLevelSystems(int newLevelIndex) {
    // Either reference may be unset, and the other is still initialised.
    if (ScenarioContentSwitcher* switcher = _scenarioContentSwitcher.Get()) switcher->Initialize(newLevelIndex);
    if (ScenarioContentDisabler* disabler = _scenarioContentDisabler.Get()) disabler->Initialize(newLevelIndex);
}

void TimeLimitedEventsLevelsOrderChangerBase::FollowFlights(int runLevelIndex, int playedLevel, bool skipFlight) {
    for (engine::Ref<CutsceneScenarioCamera>& camera : _cutsceneCameras)
        if (CutsceneScenarioCamera* rig = camera.Get())
            rig->OverrideParameters(rig->LevelNumber() == playedLevel ? runLevelIndex : -1, skipFlight);
}

void RuzazAzadozLevelsOrderChanger::Initialize(const ScenarioArgs& args) {
    // Runs that are not time-limited events leave the scene as it is.
    if (!args.TimeLimitedEvent()) return;
    int level = GetRemoteLevelIndex(args.LevelIndex);
    InitLevelSystems(level);
    FollowFlights(args.LevelIndex, level, true);
}
