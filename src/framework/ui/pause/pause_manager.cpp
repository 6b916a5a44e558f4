/*
 * Keeps one shared pause state, which explicit calls and the app's own pause both change through
 * ApplyPauseState. An explicit pause also clears allowAppPause, so OnApplicationPause returns
 * early until an explicit resume sets it again. A pause caused by the app leaves that flag alone,
 * which is what lets the app's return undo it.
 */
#include "framework/ui/pause/pause_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "framework/core/application_event_agent.h"
#include "framework/core/channel_log.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/tarvo_settings.h"
#include "framework/scenes/ads_interop.h"

namespace framework::PauseManager {

namespace {
struct State {
    SafeEvent<bool> pauseEvent;
    bool pauseState = false;
    bool allowAppPause = true;
    bool timeLent = false;     ///< the clock runs although paused
    float listenerVolume = 1;  ///< the ears' volume before the pause
    engine::RoutineHandle keeper;
};
// The function-local static is built on first use, so load-time code can already reach it.
State& state() {
    static State held;
    return held;
}

/// At every physics step while paused, the clock is stopped again: nothing resumes time behind the pause.
engine::Routine UpdateTimeScale() {
    while (state().pauseState) {
        co_await engine::PhysicsStep();
        // The state is tested again after the wait because a resume may have come in between;
        // stopping the clock then would freeze a running game.
        if (state().pauseState && !state().timeLent) engine::Time::SetScale(0);
    }
}

void ApplyPauseState(bool paused) {
    State& s = state();
    if (paused == s.pauseState) return;
    // Set before the event fires, so listeners that ask IsPaused get the new state and a repeated
    // request from one of them returns above.
    s.pauseState = paused;
    s.timeLent = false;
    engine::Time::SetScale(paused ? 0.0f : 1.0f);
    if (paused) {
        s.listenerVolume = engine::Audio::ListenerVolume();
        engine::Audio::SetListenerVolume(0);
        s.keeper = CoroutineHandler::Start(UpdateTimeScale());
    } else {
        engine::Audio::SetListenerVolume(s.listenerVolume);
        CoroutineHandler::Stop(s.keeper);
        s.keeper = {};
    }
    s.pauseEvent.Invoke(paused);
}
}  // namespace

void SetPause(bool pause) {
    State& s = state();
    // SetPause(true) during an app pause changes only the lock: ApplyPauseState sees no change and
    // raises no event, but the app's return no longer resumes.
    if (pause == s.allowAppPause) {
        s.allowAppPause = !pause;
        TarvoDebugExtensions::Log(TarvoDebug::SceneLoader, std::string("App pause ") + (pause ? "locked" : "unlocked"));
    }
    ApplyPauseState(pause);
}

void LetTimeRun(bool run) {
    State& s = state();
    if (!s.pauseState) return;
    s.timeLent = run;
    engine::Time::SetScale(run ? 1.0f : 0.0f);
}

void TogglePause() { SetPause(!state().pauseState); }
bool IsPaused() { return state().pauseState; }
bool AllowAppPause() { return state().allowAppPause; }
SafeEvent<bool>& OnPause() { return state().pauseEvent; }

void OnApplicationPause(bool appPause) {
    if (!state().allowAppPause || AdsInterop::isFullscreenAdVisible()) return;
    TarvoDebugExtensions::Log(TarvoDebug::SceneLoader,
                              std::string("App pause changed to ") + (appPause ? "True" : "False"));
    ApplyPauseState(appPause);
}

void StaticAwake() {
    AwakeStatic::Done("PauseManager");
    ApplicationEventAgent::OnPause().Add(&OnApplicationPause);
}

void InstallStartHook() { engine::Hooks::BeforeFirstScene(&StaticAwake); }

void Reset() {
    State& s = state();
    s.pauseEvent.Clear();
    // Must come before the state is replaced, which would lose the saved volume and leave the
    // listener muted.
    if (s.pauseState) engine::Audio::SetListenerVolume(s.listenerVolume);
    CoroutineHandler::Stop(s.keeper);
    s = State{};
}

}  // namespace framework::PauseManager
