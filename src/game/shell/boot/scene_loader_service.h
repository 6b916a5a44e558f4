#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"

/// The game's own asynchronous scene switch: it shows the loading screen, passes through the nearly empty scene
/// "Empty" so that the old scene is gone before the new one loads, loads the target with its activation held back
/// while it reports its progress (0..1), activates it and calls back. It lives on the game's context object.
class SceneLoaderService : public engine::Component {
public:
    static constexpr const char* TRANSITION_SCENE_NAME = "Empty";
    /// Whether loads pass through the transition scene.
    static inline bool UseTransitionScene = true;
    /// Real seconds waited once the target has loaded, before it is activated.
    static constexpr float ASYNC_ACTIVATION_DELAY_SECONDS_ACTIVATION_DELAY_SECONDS = 0;
    /// The share of the progress that the pass through the transition scene takes.
    static constexpr float TRANSITION_PROGRESS_SHARE = 0.2f;

    /// 0..1 while a load runs; 1 when idle.
    float Progress() const { return progress_; }
    bool IsLoading() const { return loading_; }

    /// A single load: the new scene replaces every loaded one. A second load asked for while one runs is not
    /// refused: callers start one at a time.
    void LoadSceneAsync(const std::string& sceneName, std::function<void()> onCompleted = {});
    void LoadSceneAsync(const std::string& sceneName, engine::LoadMode mode, std::function<void()> onCompleted);
    void UnloadSceneAsync(const std::string& sceneName, std::function<void()> onCompleted = {});
    /// A single load through the game's context's loader; without the game's context (a menu built in a test) the
    /// framework's switch through the empty scene.
    static void LoadThroughGame(const std::string& sceneName);
    /// The engine's immediate load, without loading screen or progress.
    static void LoadScene(const std::string& sceneName);
    static void LoadScene(int buildIndex);

    /// Not for an additive load, nor with the switch off, nor for the transition scene itself; and only when the
    /// transition scene exists.
    static bool ShouldUseTransition(const std::string& sceneName, engine::LoadMode mode);
    /// The progress for the target's reported load progress, after a transition that took `start` of the bar.
    static float TargetProgress(float start, float reported);

private:
    engine::Routine LoadRoutine(std::string sceneName, engine::LoadMode mode, std::function<void()> onCompleted);
    engine::Routine TransitionRoutine();
    engine::Routine UnloadRoutine(std::string sceneName, std::function<void()> onCompleted);

    void SetProgress(float progress);
    float progress_ = 1;
    bool loading_ = false;
};
