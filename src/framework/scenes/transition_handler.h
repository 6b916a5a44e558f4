#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/operation.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "framework/scenes/fade_screen.h"
#include "framework/scenes/scene_offer.h"

namespace framework {

/// Carries out one scene switch for the scene loader: covers the screen, lets services act while it is covered,
/// asks the offers, waits for the queued work items, loads and activates the target, uncovers the screen. The
/// settings are chained (`FadeInDuration(0.2f)->VisibleLoading(false)`). A handler is used for one switch only.
class TransitionHandler : public std::enable_shared_from_this<TransitionHandler> {
public:
    static constexpr int loadStateAwake = 0, loadStateWaitOfPrepare = 1, loadStatePrepare = 2;
    static constexpr float kFirstProgress = 0.01f;     ///< reported as loading begins
    static constexpr float kLoadProgressLead = 0.05f;  ///< added to a scene load's own progress

    TransitionHandler(std::string target, float fadeDuration, FadeType fadeType);
    virtual ~TransitionHandler() = default;

    std::shared_ptr<TransitionHandler> FadeOutDuration(float seconds);
    std::shared_ptr<TransitionHandler> FadeInDuration(float seconds);
    std::shared_ptr<TransitionHandler> VisibleLoading(bool visible);
    std::shared_ptr<TransitionHandler> FadeColor(float r, float g, float b, float a);
    std::shared_ptr<TransitionHandler> HandleILoadable(bool handle);
    std::shared_ptr<TransitionHandler> AllowScreenObscuredEvent(bool allow);
    std::shared_ptr<TransitionHandler> AnimationDuration(float seconds);
    /// While false the target is loaded but not activated, and the switch does not complete.
    virtual std::shared_ptr<TransitionHandler> AllowSceneActivation(bool allow);
    bool IsSceneActivationAllowed() const { return allow_done_transition; }

    const std::string& targetScene() const { return target_scene; }
    void SetTargetScene(std::string target) { target_scene = std::move(target); }
    int loadState() const { return loadState_; }
    FadeType fadeType() const { return fade_type; }
    virtual std::string ClassName() const = 0;

    /// Checks the target and that the handler is unused; then queues its start for the next frame.
    bool IsValid();
    /// The offer that redirected this switch is done; only the offers simulation resumes on it.
    virtual void CompleteOffer(ISceneOffer&) {}
    /// Ends the running switch at once, uncovering the screen without a fade.
    static void Stop();

    // The steps every handler shares.
    void ScreenObscured();
    /// Asks the offers; loading goes on at once, or after the fullscreen ad an offer showed.
    OfferReply CheckAllOffers(const std::string& currentScene);
    void WaitForAdToClose();
    void ContinueLoadAfterAdsOfferDone(bool adsVisible);
    /// Starts the load routine on the persistent runner, once.
    void ContinueLoad();

protected:
    virtual void PrepareTransition() = 0;
    virtual engine::Routine LoadAction() = 0;
    virtual void Complete();

    void Cover(std::function<void()> whenCovered);
    /// Waits the rest of the animation time counted from `startedAt` (unscaled seconds).
    engine::Routine WaitAnimation(double startedAt);
    /// Starts loading the target, falling back to the first scene; nothing when neither exists.
    engine::Operation StartTargetLoad();
    /// Until activation is allowed and the target is the active scene.
    engine::Routine WaitForTarget();
    /// Runs the pause's `screenChanged` as the cover lifts.
    static void ScreenChanged(const std::function<void()>& screenChanged);
    /// A pause without a scene change: no loading indicator, an opaque black cover.
    void BecomeCoveredPause();
    /// The end of a covered pause: waiting work items, the rest of the animation time, the activation allowance,
    /// then `loggedScreen` (when given) goes to the analytics as the screen shown, the cover lifts and
    /// `screenChanged` runs. The caller keeps the handler alive while it is awaited.
    engine::Routine EndCoveredPause(double startedAt, std::function<void()> screenChanged,
                                    std::optional<std::string> loggedScreen = std::nullopt);

    float fade_out_duration, fade_in_duration;
    float animation_duration = 0;
    bool visible_loading_ui = true;
    bool handle_loadables = true;
    bool allow_screen_obscured_event = true;
    engine::Vec4 fade_color{0, 0, 0, 0};
    std::string target_scene;
    int loadState_ = loadStateAwake;
    bool allow_done_transition = true;
    bool loadStarted_ = false;
    engine::RoutineHandle loadAction;
    FadeType fade_type;
    engine::Operation operation;

private:
    void Begin();
};

/// The standard switch.
class TransitionHandlerMain : public TransitionHandler {
public:
    using TransitionHandler::TransitionHandler;
    std::string ClassName() const override { return "TransitionHandlerMain"; }

private:
    void PrepareTransition() override;
    engine::Routine LoadAction() override;
    static engine::Routine Load(std::shared_ptr<TransitionHandlerMain> self);
};

/// A switch through an empty scene: the old scene is gone before the target loads, so the two are never in memory
/// together. The offers are asked over the empty scene, where an ad can show.
class TransitionViaEmpty : public TransitionHandler {
public:
    static constexpr float kUnloadShare = 0.5f;  ///< of the progress bar, while the old scene goes
    static constexpr float kLoadStart = 0.6f;    ///< where the target's load begins on the bar

    using TransitionHandler::TransitionHandler;
    std::string ClassName() const override { return "TransitionViaEmpty"; }

private:
    void PrepareTransition() override;
    engine::Routine LoadAction() override;
    static engine::Routine LeaveScene(std::shared_ptr<TransitionViaEmpty> self);
    static engine::Routine Load(std::shared_ptr<TransitionViaEmpty> self);

    std::string current_scene;
};

/// A covered pause without a scene change: the work items run, `screenChanged` runs as the cover lifts, and with
/// `showAds` the pause lasts until the fullscreen ad closes.
class SimulationTransitionHandler : public TransitionHandler {
public:
    SimulationTransitionHandler(std::function<void()> showAds, std::function<void()> screenChanged, float duration,
                                FadeType fadeType);
    std::string ClassName() const override { return "SimulationTransitionHandler"; }

private:
    void PrepareTransition() override;
    engine::Routine LoadAction() override;
    static engine::Routine Load(std::shared_ptr<SimulationTransitionHandler> self);

    std::function<void()> show_ads;
    std::function<void()> screen_changed;
};

/// A covered pause that asks the offers as if leaving the scene `transitionName`: an offer may open its scene on
/// top of the current one, and when that offer completes the cover returns, the offer scene goes and the pause ends.
class SimulationTransitionOffersHandler : public TransitionHandler {
public:
    SimulationTransitionOffersHandler(std::string transitionName, std::function<void()> screenChanged, float duration);
    std::string ClassName() const override { return "SimulationTransitionOffersHandler"; }
    void CompleteOffer(ISceneOffer& offer) override;

private:
    void PrepareTransition() override;
    engine::Routine LoadAction() override;
    static engine::Routine Load(std::shared_ptr<SimulationTransitionOffersHandler> self);
    static engine::Routine ShowOfferScene(std::shared_ptr<SimulationTransitionOffersHandler> self);
    static void SilenceFirstListener(engine::Scene& offerScene);

    std::function<void()> screen_changed;
    std::string transition_name;
    engine::Ref<engine::Scene> coveredScene_;  ///< the scene the offer scene opened over
};

}  // namespace framework
