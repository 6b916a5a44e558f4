/*
 * Switches scenes in routines that drive the loading screen and its progress bar. `LoadRoutine`
 * shows the screen, passes through a transition scene when `ShouldUseTransition` allows it, loads
 * the wanted scene with its activation held back, then activates it and calls the caller's
 * callback. `TransitionRoutine` fills the first share of the bar and `TargetProgress` maps the
 * real load onto the rest. `LoadThroughGame` is the entry for code without a loader at hand.
 */
#include "game/shell/boot/scene_loader_service.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/numbers.h"
#include "engine/scene/operation.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/hud/ui/loading_screen.h"
#include "game/shell/boot/game_context.h"

namespace {
/// An engine load holding back its activation reports no more than this.
constexpr float kHeldLoadProgress = 0.9f;
/// The share of the bar while the transition scene itself loads.
constexpr float kTransitionLoadShare = 0.1f;
}  // namespace

bool SceneLoaderService::ShouldUseTransition(const std::string& sceneName, engine::LoadMode mode) {
    // The transition scene loads in single mode and would replace the scenes an additive load has
    // to keep, so additive loads go direct. The name check stops the transition scene from being
    // loaded by way of itself.
    if (mode == engine::LoadMode::Additive || !UseTransitionScene || sceneName == TRANSITION_SCENE_NAME) return false;
    if (engine::Scenes::Exists(TRANSITION_SCENE_NAME)) return true;
    engine::Log::Warning("[SceneLoaderService] Transition scene '{}' is not in build settings, loading directly.",
                         TRANSITION_SCENE_NAME);
    return false;
}

// Maps a held load's range of 0 to 0.9 onto what is left of the bar. With a start of 0.2, a
// reported 0.45 is half the load and gives 0.2 + 0.8 x 0.5 = 0.6; 0.9 gives a full bar.
float SceneLoaderService::TargetProgress(float start, float reported) {
    return start + (1 - start) * std::clamp(reported / kHeldLoadProgress, 0.0f, 1.0f);
}

// The loading screen's bar follows the loader's progress, whichever switch reports it.
void SceneLoaderService::SetProgress(float progress) {
    progress_ = progress;
    framework::SceneLoaderBase::ChangeLoadProgress(progress);
}

void SceneLoaderService::LoadSceneAsync(const std::string& sceneName, std::function<void()> onCompleted) {
    LoadSceneAsync(sceneName, engine::LoadMode::Single, std::move(onCompleted));
}

void SceneLoaderService::LoadSceneAsync(const std::string& sceneName, engine::LoadMode mode,
                                        std::function<void()> onCompleted) {
    StartRoutine(LoadRoutine(sceneName, mode, std::move(onCompleted)));
}

void SceneLoaderService::UnloadSceneAsync(const std::string& sceneName, std::function<void()> onCompleted) {
    StartRoutine(UnloadRoutine(sceneName, std::move(onCompleted)));
}

// Without a live context or its loader, the switch falls back to the framework's own route, so the
// request is still carried out.
void SceneLoaderService::LoadThroughGame(const std::string& sceneName) {
    GameContext* context = GameContext::Instance.Get();
    if (SceneLoaderService* loader = context ? context->SceneLoaderService.Get() : nullptr)
        loader->LoadSceneAsync(sceneName, engine::LoadMode::Single, {});
    else
        framework::SceneLoaderBase::SwitchViaEmpty(sceneName);
}

// The direct loads go straight to the engine: they start no routine here, and so bring no loading
// screen, progress or callback from this service.
void SceneLoaderService::LoadScene(const std::string& sceneName) { engine::Scenes::Load(sceneName); }

void SceneLoaderService::LoadScene(int buildIndex) { engine::Scenes::Load(engine::Scenes::NameAt(buildIndex)); }

// The name and the callback are taken by value because the routine outlives the call that started
// it; a reference could dangle after the first wait.
engine::Routine SceneLoaderService::LoadRoutine(std::string sceneName, engine::LoadMode mode,
                                                std::function<void()> onCompleted) {
    LoadingScreen::ShowLoadScreen(true);
    if (LoadingScreen* screen = LoadingScreen::instance.Get()) screen->ShowProgress(true);
    loading_ = true;
    SetProgress(0);
    engine::Log::Info("[SceneLoaderService] Async loading started: {}", sceneName);
    float start = 0;
    if (ShouldUseTransition(sceneName, mode)) {
        co_await TransitionRoutine();
        start = TRANSITION_PROGRESS_SHARE;
    }
    engine::Operation load = engine::Scenes::LoadAsync(sceneName, mode);
    // Keeps the new scene from taking over before the loop and the delay below have finished.
    if (load) load->allowActivation = false;
    // With activation held, the reported progress stops at 0.9, so the loop must end there;
    // waiting for `done` alone could go on for ever.
    while (load && !load->done && load->progress < kHeldLoadProgress) {
        SetProgress(TargetProgress(start, load->progress));
        co_await engine::NextFrame();
    }
    // Counted in real time, so a slowed or stopped game clock does not stretch the delay.
    co_await engine::RealSeconds(ASYNC_ACTIVATION_DELAY_SECONDS_ACTIVATION_DELAY_SECONDS);
    // Must come before the wait on the load, which cannot finish while its activation is held.
    if (load) load->allowActivation = true;
    co_await load;
    SetProgress(1);
    loading_ = false;
    LoadingScreen::ShowLoadScreen(false);
    // Called after the flag is cleared and the screen hidden: if the callback starts another load,
    // this routine no longer touches the new load's flag or screen.
    if (onCompleted) onCompleted();
    engine::Log::Info("[SceneLoaderService] Async loading finished: {}", sceneName);
}

// The engine frees an unloaded scene's meshes and textures with its objects, so the transition has no asset sweep
// or collection of its own to wait for: the old scene is gone once the transition scene has loaded.
engine::Routine SceneLoaderService::TransitionRoutine() {
    // Unscaled time keeps the logged duration right when the game clock is slowed or stopped.
    double began = engine::Time::Unscaled();
    engine::Operation load = engine::Scenes::LoadAsync(TRANSITION_SCENE_NAME, engine::LoadMode::Single);
    // Activation is left on here, so waiting for `done` is enough. The bar moves over its first
    // tenth: a load at 0.5 shows 0.05.
    while (load && !load->done) {
        SetProgress(kTransitionLoadShare * load->progress);
        co_await engine::NextFrame();
    }
    SetProgress(kTransitionLoadShare);
    co_await engine::NextFrame();  // the old scene's objects go at the end of the frame
    SetProgress(TRANSITION_PROGRESS_SHARE);
    engine::Log::Info("[SceneLoaderService] Transition through '{}' took {}s", TRANSITION_SCENE_NAME,
                      engine::FormatFixed(engine::Time::Unscaled() - began, 2));
}

engine::Routine SceneLoaderService::UnloadRoutine(std::string sceneName, std::function<void()> onCompleted) {
    // A scene that is not found counts as unloaded already: the wait is skipped and the callback
    // still runs, so a caller waiting on it is not left hanging.
    if (engine::Scene* scene = engine::Scenes::Find(sceneName)) {
        engine::Operation unload = engine::Scenes::UnloadAsync(*scene);
        co_await unload;
    }
    if (onCompleted) onCompleted();
}
