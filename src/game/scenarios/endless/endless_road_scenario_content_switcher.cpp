/*
 * Settles which level's content a run plays and puts the finish at its distance. `Initalize` first
 * writes the saved distances and times into the contents, then picks the one for the run's level,
 * then places the finish. The order matters: the pick is a copy, so settings applied after it
 * would reach neither the chosen content nor the finish.
 */
#include "game/scenarios/endless/endless_road_scenario_content_switcher.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/scenarios/launch/scenario_args.h"
#include "game/scenarios/launch/scenario_data.h"
#include "game/scenarios/launch/scenario_utils.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

int EndlessRoadScenarioContentSwitcher::LevelOf(int runLevelIndex, int levelCount) {
    // The guard also keeps the remainder below from dividing by zero. Otherwise the index wraps:
    // with 5 levels, index 4 plays level 4, index 5 plays level 0 and index 7 plays level 2.
    if (levelCount <= 0 || runLevelIndex < 0) {
        engine::Log::Warning("[EndlessRoadScenarioContentSwitcher] level index {} of {} levels: playing level 0",
                             runLevelIndex, levelCount);
        return 0;
    }
    return runLevelIndex % levelCount;
}

void EndlessRoadScenarioContentSwitcher::Initalize() {
    ApplySavedSettings();
    GetEndlessRoadScenarioContent();
    PlaceFinish();
}

void EndlessRoadScenarioContentSwitcher::ApplySavedSettings() {
    const PlayerProgress* progress = GameContext::LoadedProgress();
    if (!progress) return;
    const std::string& scene = engine::Scenes::Active().Name();
    const auto* own = progress->StraightScenarioSettingsData.ForScene(scene);
    // With no saved progress, or none for this scene, the contents keep the values they were set
    // up with.
    if (!own) return;
    const size_t count = _endlessRoadScenarioContents.size();
    if (own->Distance.size() < count || own->Time.size() < count)
        engine::Log::Warning(
            "[EndlessRoadScenarioContentSwitcher] {} has {} distances and {} times for {} levels: the levels without "
            "one keep their own",
            scene, own->Distance.size(), own->Time.size(), count);
    // A table stored by an older game has no finish where the shipped one now has: that level takes the shipped
    // finish, or it could never be won. The save itself is left as it is.
    const StraightScenarioSettingsData shipped;
    const auto* fresh = shipped.ForScene(scene);
    // Table entries are matched to contents by their place in the list, while the later pick goes
    // by `Level()`, so the order of the list matters.
    for (size_t i = 0; i < count; ++i) {
        if (i < own->Distance.size()) {
            float distance = own->Distance[i];
            // A stored 0 with a shipped 500 becomes 500; if the shipped value is 0 as well, the
            // level stays without a finish. A stored distance above 0 is kept whatever the shipped
            // table says.
            if (distance <= 0 && fresh && i < fresh->Distance.size() && fresh->Distance[i] > 0) {
                engine::Log::Info(
                    "[EndlessRoadScenarioContentSwitcher] {} level {}: the stored table has no finish, "
                    "the shipped one's at {} m is used",
                    scene, i, fresh->Distance[i]);
                distance = fresh->Distance[i];
            }
            _endlessRoadScenarioContents[i].SetDistance(distance);
        }
        // Checked apart from the distance, as the two tables may differ in length: with two times
        // for three levels, the third level keeps its own time.
        if (i < own->Time.size()) _endlessRoadScenarioContents[i].SetTime(own->Time[i]);
    }
}

// Picks anew on every call and returns a reference to the member, so a reference kept from an
// earlier call shows the later pick.
const EndlessRoadScenarioContent& EndlessRoadScenarioContentSwitcher::GetEndlessRoadScenarioContent() {
    const ScenarioArgs* run = ScenarioUtils::CurrentRun();
    int levels = _scenarioData ? static_cast<int>(_scenarioData->Scenes().size()) : 0;
    // Outside a run the index is 0. Without scenario data the level count is 0, and `LevelOf`
    // falls back to level 0 with a warning.
    _levelIndex = LevelOf(run ? run->LevelIndex : 0, levels);
    const auto& contents = _endlessRoadScenarioContents;
    auto own = std::find_if(contents.begin(), contents.end(), [&](const auto& c) { return c.Level() == _levelIndex; });
    if (own != contents.end()) {
        _endlessRoadScenarioContent = *own;
    } else if (!contents.empty()) {
        engine::Log::Warning("[EndlessRoadScenarioContentSwitcher] {} has no content for level {}: playing the first",
                             Owner().name, _levelIndex);
        _endlessRoadScenarioContent = contents.front();
    } else {
        engine::Log::Warning("[EndlessRoadScenarioContentSwitcher] {} has no contents: playing the defaults",
                             Owner().name);
        _endlessRoadScenarioContent = {};
    }
    return _endlessRoadScenarioContent;
}

void EndlessRoadScenarioContentSwitcher::PlaceFinish() {
    engine::Object* finish = _finish.Get();
    if (!finish) return;
    float distance = _endlessRoadScenarioContent.Distance();
    // A distance of 0 or less means an endless level, so the finish is switched off and not moved.
    if (distance <= 0) {
        finish->SetActive(false);
        return;
    }
    engine::Transform* spawn = _spawnPoint.Get();
    // Without a spawn point the distance is measured from the world origin.
    engine::Vec3 from = spawn ? spawn->Position() : engine::Vec3(0);
    finish->SetPosition(from + engine::kForward * distance);
}
