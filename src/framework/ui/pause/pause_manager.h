#pragma once

#include "framework/core/safe_event.h"

namespace framework {

/// The game's one pause switch: it stops game time and silences the listener, keeps time stopped while paused
/// (other code that lets the clock run again is overruled at the next physics step) and tells its listeners. The
/// app going to the background may pause too, but only while no explicit pause holds and no fullscreen ad shows,
/// so returning from the background resumes only a pause the background caused.
namespace PauseManager {

void SetPause(bool pause);
void TogglePause();
bool IsPaused();
/// While a pause holds, lets the clock run at normal speed (true) or stops it again (false), the pause itself staying:
/// a page that tries a setting on the running game. Outside a pause it changes nothing; every pause starts stopped.
void LetTimeRun(bool run);
/// False while an explicit pause holds: the app's own pause then changes nothing.
bool AllowAppPause();
/// Heard with the new state on every change.
SafeEvent<bool>& OnPause();
/// What the app going to (true) or coming back from (false) the background does.
void OnApplicationPause(bool appPause);
/// The load-time hook: asks the start-up switch, then lets the app's own pause reach the manager.
void StaticAwake();
/// Registers `StaticAwake` to run before the first scene.
void InstallStartHook();
/// Running, no listeners; for tests and a restart.
void Reset();

}  // namespace PauseManager

}  // namespace framework
