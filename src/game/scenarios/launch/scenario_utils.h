#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"

class ScenarioArgs;
struct ScenarioData;

/// A scenario run from its launch to the next level. The level kinds decide when a level is won; every win ends in
/// `CompleteLevel`.
namespace ScenarioUtils {
/// Raised once a level has been completed.
inline engine::Event<> OnCompleteLevel;
/// Raised once a lost level has been set up for another try, after its defeat was shown.
inline engine::Event<> OnFailLevel;

/// Launches a run: chooses its car, the level to play from the stored progress, keeps the arguments in the session
/// and loads the level's scene behind the loading screen. `ingameMenu` when launched from a driving scene's pause
/// menu. A time-limited-event run whose event is gone from the save stops before anything changes; false then.
bool StartScenario(std::shared_ptr<ScenarioArgs> args, bool ingameMenu);
/// Completes the level of the session's run: marks it won, hides the HUD, adds one to the stored progress, reports
/// it and raises `OnCompleteLevel`.
void CompleteLevel();
/// The level of the session's run was lost and starts again: raises `OnFailLevel`, whose fail pop-up offers to skip
/// the level or to take another car.
void FailLevel();
/// Moves the session's level on after level `scenarioProgress` (not past the last) and returns the next scene.
std::string HandleNextScenarioScene(int scenarioProgress, const ScenarioData& scenarioData);

/// The arguments of the run the session is in; none outside the game or before any launch.
ScenarioArgs* CurrentRun();
/// Whether a level's scripted car may set off at its first frame: not while the level's intro may still play (the
/// session's `showCutsceneKey` flag, true when unset). Nothing outside a run, and beyond the last level, where a
/// completed scenario is replayed and the scene keeps its own setting.
std::optional<bool> ScriptedStartAllowed(const std::string& showCutsceneKey);

/// The stored progress has passed the last level.
bool IsScenarioCompleted(const ScenarioData& data);
/// The save's scenario variant is G and a G variant exists: markers and cards show it in place of the scenario.
bool IsCanGetScenarioDataVariantG(const ScenarioData* variantG);
}  // namespace ScenarioUtils
