/*
 * Carries one transition from request to uncovered screen. IsValid queues Begin, PrepareTransition
 * covers the screen, the offers or an ad get their turn, ContinueLoad starts the subclass's
 * LoadAction coroutine, and Complete uncovers the screen. The subclasses differ in what happens
 * under the cover: loading the target directly, unloading into an empty scene first, or pausing in
 * place, with or without an offer scene laid on top. loadState_ and loadStarted_ guard against
 * steps running twice, and callbacks and coroutines hold shared pointers so that the handler
 * outlives its waits.
 */
#include "framework/scenes/transition_handler.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "framework/core/channel_log.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/tarvo_settings.h"
#include "framework/scenes/ads_interop.h"
#include "framework/scenes/scene_loader_base.h"
#include "framework/ui/canvas_constructor.h"
#include "framework/ui/panels/warning_panel.h"

namespace framework {

using TarvoDebugExtensions::Log;

// Any negative value, such as -1, picks the configured duration, while 0 is kept as a real
// duration.
static float OrSettingsDuration(float seconds) {
    return seconds < 0 ? TarvoSettings::Settings().transition_duration : seconds;
}

TransitionHandler::TransitionHandler(std::string target, float fadeDuration, FadeType fadeType)
    : fade_out_duration(OrSettingsDuration(fadeDuration)),
      fade_in_duration(OrSettingsDuration(fadeDuration)),
      target_scene(std::move(target)),
      fade_type(fadeType) {}

std::shared_ptr<TransitionHandler> TransitionHandler::FadeOutDuration(float seconds) {
    fade_out_duration = OrSettingsDuration(seconds);
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::FadeInDuration(float seconds) {
    fade_in_duration = OrSettingsDuration(seconds);
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::VisibleLoading(bool visible) {
    visible_loading_ui = visible;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::FadeColor(float r, float g, float b, float a) {
    fade_color = {r, g, b, a};
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::HandleILoadable(bool handle) {
    handle_loadables = handle;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::AllowScreenObscuredEvent(bool allow) {
    Log(TarvoDebug::SceneLoader, "Set Wait of allowance to complete transition");
    allow_screen_obscured_event = allow;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::AnimationDuration(float seconds) {
    // A minimum rather than an added delay: WaitAnimation subtracts the time already spent since
    // loading began.
    animation_duration = seconds;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::AllowSceneActivation(bool allow) {
    Log(TarvoDebug::SceneLoader, std::string("Allow scene activation state changed to ") + (allow ? "True" : "False"));
    allow_done_transition = allow;
    // Before the load starts there is no operation, so only the flag is kept and Load copies it
    // over later. Once loading runs, the operation has to be told directly.
    if (operation) operation->allowActivation = allow;
    return shared_from_this();
}

// More than a check: on success it also schedules the switch. Because Begin waits for the next
// frame, settings chained after this call in the same frame still count. The handler must be owned
// by a shared_ptr, since the queued call captures one.
bool TransitionHandler::IsValid() {
    if (target_scene.empty() || target_scene == SceneLoaderBase::none_scene) {
        TarvoDebugExtensions::Error(TarvoDebug::SceneLoader, "Switch to Null scene is impossible!");
        return false;
    }
    if (loadStarted_) {
        TarvoDebugExtensions::Error(TarvoDebug::SceneLoader,
                                    "The current transition is considered completed and cannot be reused.");
        return false;
    }
    loadState_ = loadStateWaitOfPrepare;
    NextFrameCall::Add([self = shared_from_this()] { self->Begin(); });
    return true;
}

void TransitionHandler::Begin() {
    // Two IsValid calls in one frame queue Begin twice; the first run moves the state on and the
    // second ends here.
    if (loadState_ != loadStateWaitOfPrepare) {
        Log(TarvoDebug::SceneLoader, "The call init the scene transition, was ignored since init already started.");
        return;
    }
    loadState_ = loadStatePrepare;
    PrepareTransition();
}

void TransitionHandler::Cover(std::function<void()> whenCovered) {
    // FadeIn brings the curtain in, so fade_in_duration is the time to cover the screen and
    // fade_out_duration the time to uncover it. Under a Standard fade the loading display is not
    // requested here; the load routines switch it on once the screen is covered.
    FadeScreen::Get().FadeIn(fade_in_duration, fade_type, fade_color,
                             fade_type != FadeType::Standard && visible_loading_ui, std::move(whenCovered));
}

void TransitionHandler::ScreenObscured() {
    if (allow_screen_obscured_event) SceneLoaderBase::ScreenObscured();
}

OfferReply TransitionHandler::CheckAllOffers(const std::string& currentScene) {
    OfferReply reply = SceneLoaderBase::CheckAllOffers(currentScene, target_scene);
    // Only ShowWithAds holds the load back until the ad closes. After Skipped or ShownNoAds the
    // load has already been started when this returns, so callers must not start it again.
    if (reply == OfferReply::ShowWithAds)
        WaitForAdToClose();
    else
        ContinueLoad();
    return reply;
}

static constexpr char kAdWait = 0;  // the key of a handler's wait for the fullscreen ad

void TransitionHandler::WaitForAdToClose() {
    // The handler and the address of kAdWait together form the key by which Remove finds this
    // subscription. The captured shared pointer keeps the handler alive while the ad is open.
    AdsInterop::OnFullscreenAdVisibilityChanged.Add(
        this, &kAdWait, [self = shared_from_this()](bool visible) { self->ContinueLoadAfterAdsOfferDone(visible); });
}

void TransitionHandler::ContinueLoadAfterAdsOfferDone(bool adsVisible) {
    // The event also reports an ad opening; only the report that it has gone lets the load go on.
    if (adsVisible) return;
    // Unsubscribed before continuing, so that later ads no longer reach this handler.
    AdsInterop::OnFullscreenAdVisibilityChanged.Remove(this, &kAdWait);
    Log(TarvoDebug::SceneLoader, "Continue transition after all offers done");
    ContinueLoad();
}

void TransitionHandler::ContinueLoad() {
    if (loadStarted_) {
        Log(TarvoDebug::SceneLoader,
            "The call to continue loading the scene, after processing the Scene Offers, was ignored since the load "
            "already started.");
        return;
    }
    Log(TarvoDebug::SceneLoader, "Start coroutine of Load scene resources");
    // From here on IsValid refuses the handler and further ContinueLoad calls are ignored.
    loadStarted_ = true;
    loadAction = CoroutineHandler::Start(LoadAction());
}

void TransitionHandler::Complete() {
    CanvasConstructor::CreateEventSystemIfNotExist();  // the scene arrived may be the first with a screen
    if (visible_loading_ui) FadeScreen::Get().ShowLoading(false);
    // The fade is started but not awaited, so the loader hears of the completion without waiting
    // for the curtain to be gone.
    FadeScreen::Get().FadeOut(fade_out_duration, fade_type);
    SceneLoaderBase::CompleteTransition();
}

engine::Routine TransitionHandler::WaitAnimation(double startedAt) {
    // With an animation_duration of 2 and 0.5 seconds already spent, 1.5 remain to be waited;
    // after 3 seconds the result is negative and there is no wait. Unscaled time keeps a paused or
    // slowed game from stretching it.
    double remaining = animation_duration - (engine::Time::Unscaled() - startedAt);
    if (animation_duration > 0 && remaining > 0) co_await engine::RealSeconds(remaining);
}

engine::Routine TransitionHandler::WaitForTarget() {
    // The condition holds a plain pointer, which stays valid because the awaiting Load coroutine
    // keeps a shared pointer in its own frame.
    TransitionHandler* handler = this;
    auto arrived = [handler] {
        return handler->allow_done_transition && SceneLoaderBase::IsSceneActive(handler->target_scene);
    };
    co_await engine::Until(arrived);
}

engine::Operation TransitionHandler::StartTargetLoad() {
    Log(TarvoDebug::SceneLoader, "Load target scene: " + target_scene);
    if (!engine::Scenes::Exists(target_scene)) {
        const std::string& first = TarvoSettings::Settings().first_scene_name;
        // The fallback has to replace target_scene itself, because WaitForTarget later compares
        // the active scene with it; otherwise the wait would be for a scene that never loads.
        if (target_scene != first) target_scene = first;
        if (!engine::Scenes::Exists(target_scene)) {
            // Nothing is left to load: the player is told over the curtain, and the switch stays in progress.
            engine::Log::Error("First scene {} are not found.", target_scene);
            WarningPanel::ShowNoConnection(true, true);
            // Both scene-loading routines test for this empty operation and return before
            // Complete.
            return {};
        }
    }
    return engine::Scenes::LoadAsync(target_scene);
}

void TransitionHandler::Stop() {
    // Works on whichever handler the loader currently runs, which need not be this one.
    std::shared_ptr<TransitionHandler> running = SceneLoaderBase::GetTransitionHandler();
    if (!running) return;
    Log(TarvoDebug::SceneLoader, "Stop transition action");
    CoroutineHandler::Stop(running->loadAction);
    // The curtain lifts without a fade, but Complete still runs so that the loader learns the
    // transition is over.
    running->fade_out_duration = 0;
    running->Complete();
}

// ---------------------------------------------------------------- the standard switch

void TransitionHandlerMain::PrepareTransition() {
    Log(TarvoDebug::SceneLoader, fmt::format("Prepare default transition {}", engine::EnumName(fade_type)));
    Cover([self = shared_from_this()] {
        // Announced before the offers are asked, while the scene being left is still the active
        // one.
        self->ScreenObscured();
        self->CheckAllOffers(engine::Scenes::Active().Name());
    });
}

engine::Routine TransitionHandlerMain::LoadAction() {
    return Load(std::static_pointer_cast<TransitionHandlerMain>(shared_from_this()));
}

// Takes the shared pointer by value so that the coroutine frame owns it; the handler then lives
// until the routine ends, even if everyone else lets go.
engine::Routine TransitionHandlerMain::Load(std::shared_ptr<TransitionHandlerMain> self) {
    if (self->visible_loading_ui) FadeScreen::Get().ShowLoading(true);
    SceneLoaderBase::ChangeLoadProgress(kFirstProgress);
    double startedAt = engine::Time::Unscaled();
    // Waiting resource work finishes before the target starts loading. Without any, the routine
    // still gives up one frame.
    if (self->handle_loadables) {
        if (std::optional<engine::Routine> work = SceneLoaderBase::LoadResourcesAction())
            co_await *work;
        else
            co_await engine::NextFrame();
    }
    self->operation = self->StartTargetLoad();
    if (!self->operation) co_return;
    // Copies a permission that may have been withdrawn before the operation existed; later changes
    // arrive through AllowSceneActivation.
    self->operation->allowActivation = self->allow_done_transition;
    co_await self->WaitAnimation(startedAt);
    while (!engine::IsDone(self->operation)) {
        // The lead can push the sum past 1 near the end, hence the cap.
        SceneLoaderBase::ChangeLoadProgress(std::min(self->operation->progress + kLoadProgressLead, 1.0f));
        co_await engine::NextFrame();
    }
    SceneLoaderBase::ChangeLoadProgress(1);
    // A finished operation is not enough to uncover the screen: the target must also be the active
    // scene and the transition must be allowed to finish.
    co_await self->WaitForTarget();
    self->Complete();
}

// ---------------------------------------------------------------- a switch through an empty scene

void TransitionViaEmpty::PrepareTransition() {
    Log(TarvoDebug::SceneLoader, "Prepare transition via empty");
    auto self = std::static_pointer_cast<TransitionViaEmpty>(shared_from_this());
    Cover([self] {
        self->ScreenObscured();
        if (self->visible_loading_ui) FadeScreen::Get().ShowLoading(true);
        SceneLoaderBase::ChangeLoadProgress(kFirstProgress);
        // Read before LeaveScene activates the empty scene, since the offers must be asked about
        // the scene being left, not the empty one.
        self->current_scene = engine::Scenes::Active().Name();
        CoroutineHandler::Start(LeaveScene(self));
    });
}

engine::Routine TransitionViaEmpty::LeaveScene(std::shared_ptr<TransitionViaEmpty> self) {
    Log(TarvoDebug::SceneLoader, "Load empty scene");
    engine::Scene& left = engine::Scenes::Active();
    engine::Scene& empty = engine::Scenes::CreateEmpty(std::string(SceneLoaderBase::none_scene));
    // The empty scene takes over first, so the scene being unloaded is no longer the active one.
    engine::Scenes::SetActive(empty);
    engine::Operation unload = engine::Scenes::UnloadAsync(left);
    while (!engine::IsDone(unload)) {
        // Unloading moves the progress from 0 up to kUnloadShare; Load continues from kLoadStart.
        SceneLoaderBase::ChangeLoadProgress(kUnloadShare * unload->progress);
        co_await engine::NextFrame();
    }
    // When this returns, either the load has started or the wait for the ad is set up. The cover
    // is lifted only for the ad, and Load puts it back as its first step.
    if (self->CheckAllOffers(self->current_scene) == OfferReply::ShowWithAds) FadeScreen::Get().SetCovered(false);
}

engine::Routine TransitionViaEmpty::LoadAction() {
    return Load(std::static_pointer_cast<TransitionViaEmpty>(shared_from_this()));
}

engine::Routine TransitionViaEmpty::Load(std::shared_ptr<TransitionViaEmpty> self) {
    // Needed after an ad, for which LeaveScene lifted the cover.
    FadeScreen::Get().SetCovered(true);
    double startedAt = engine::Time::Unscaled();
    if (self->handle_loadables) {
        if (std::optional<engine::Routine> work = SceneLoaderBase::LoadResourcesAction()) co_await *work;
    }
    self->operation = self->StartTargetLoad();
    if (!self->operation) co_return;
    self->operation->allowActivation = self->allow_done_transition;
    co_await self->WaitAnimation(startedAt);
    while (!engine::IsDone(self->operation)) {
        // Loading spans a range as wide as unloading did, shifted by kLoadStart; the cap keeps the
        // sum from passing 1.
        SceneLoaderBase::ChangeLoadProgress(std::min(kUnloadShare * self->operation->progress + kLoadStart, 1.0f));
        co_await engine::NextFrame();
    }
    SceneLoaderBase::ChangeLoadProgress(1);
    co_await self->WaitForTarget();
    self->Complete();
}

// ---------------------------------------------------------------- a covered pause

SimulationTransitionHandler::SimulationTransitionHandler(std::function<void()> showAds,
                                                         std::function<void()> screenChanged, float duration,
                                                         FadeType fadeType)
    : TransitionHandler(std::string(SceneLoaderBase::transition_simulation), duration, fadeType),
      show_ads(std::move(showAds)),
      screen_changed(std::move(screenChanged)) {
    // Runs after the base constructor and replaces its defaults; the chained setters can still
    // change them before the transition begins.
    BecomeCoveredPause();
}

void SimulationTransitionHandler::PrepareTransition() {
    Log(TarvoDebug::SceneLoader, "Prepare simulation transition without change scene");
    auto self = std::static_pointer_cast<SimulationTransitionHandler>(shared_from_this());
    Cover([self] {
        self->ScreenObscured();
        // With no ad to show, or with one already on screen, the pause goes on at once and
        // show_ads is not called.
        if (!self->show_ads || AdsInterop::isFullscreenAdVisible()) {
            self->ContinueLoad();
            return;
        }
        // Subscribed before the ad is requested, so a close reported from within show_ads is not
        // missed.
        self->WaitForAdToClose();
        self->show_ads();
    });
}

engine::Routine SimulationTransitionHandler::LoadAction() {
    return Load(std::static_pointer_cast<SimulationTransitionHandler>(shared_from_this()));
}

engine::Routine SimulationTransitionHandler::Load(std::shared_ptr<SimulationTransitionHandler> self) {
    // No scene is loaded here, so what remains is the waiting resource work, the minimum duration
    // and the permission to finish.
    co_await self->EndCoveredPause(engine::Time::Unscaled(), self->screen_changed);
}

void TransitionHandler::BecomeCoveredPause() {
    visible_loading_ui = false;
    fade_color = {0, 0, 0, 1};  // opaque black
}

engine::Routine TransitionHandler::EndCoveredPause(double startedAt, std::function<void()> screenChanged,
                                                   std::optional<std::string> loggedScreen) {
    // Checked first so that the loading display comes up only when there is work to wait for.
    if (handle_loadables && SceneLoaderBase::IsResourcesAreWaiting()) {
        if (visible_loading_ui) FadeScreen::Get().ShowLoading(true);
        if (std::optional<engine::Routine> work = SceneLoaderBase::LoadResourcesAction()) co_await *work;
    }
    co_await WaitAnimation(startedAt);
    TransitionHandler* handler = this;
    auto allowed = [handler] { return handler->allow_done_transition; };
    // No scene has to arrive, so unlike WaitForTarget this waits for the permission alone.
    co_await engine::Until(allowed);
    if (loggedScreen && SceneLoaderBase::logScreen)
        CatchedException::Guard(TarvoDebugExtensions::GetTag(TarvoDebug::SceneLoader) + "Log Screen",
                                [&] { SceneLoaderBase::logScreen(*loggedScreen); });
    Complete();
    // Called after Complete, so the callback runs when the loader has already been told that the
    // transition ended.
    ScreenChanged(screenChanged);
}

void TransitionHandler::ScreenChanged(const std::function<void()>& screenChanged) {
    Log(TarvoDebug::SceneLoader, "Simulation call Screen Changed event");
    if (screenChanged)
        CatchedException::Guard(TarvoDebugExtensions::GetTag(TarvoDebug::SceneLoader) + "On Screen Changed",
                                screenChanged);
}

// ---------------------------------------------------------------- a covered pause that asks the offers

SimulationTransitionOffersHandler::SimulationTransitionOffersHandler(std::string transitionName,
                                                                     std::function<void()> screenChanged,
                                                                     float duration)
    : TransitionHandler(transitionName, duration, FadeType::Standard),
      screen_changed(std::move(screenChanged)),
      transition_name(std::move(transitionName)) {
    BecomeCoveredPause();
}

void SimulationTransitionOffersHandler::PrepareTransition() {
    Log(TarvoDebug::SceneLoader, "Prepare simulation transition without change scene");
    auto self = std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this());
    Cover([self] {
        self->ScreenObscured();
        // Asks the loader directly, because the handler's own CheckAllOffers would continue the
        // load on ShownNoAds, while here the offer scene must be shown first. The offers see the
        // transition's name as the current scene and the simulation name as the target.
        OfferReply reply =
            SceneLoaderBase::CheckAllOffers(self->transition_name, std::string(SceneLoaderBase::transition_simulation));
        if (reply == OfferReply::Skipped) {
            self->ContinueLoad();
        } else if (reply == OfferReply::ShowWithAds) {
            self->WaitForAdToClose();
        } else {
            if (self->visible_loading_ui) FadeScreen::Get().ShowLoading(true);
            Log(TarvoDebug::SceneLoader, "Load Offer scene: " + self->target_scene);
            // Marks the handler busy while the offer scene loads, so a ContinueLoad arriving
            // meanwhile is ignored.
            self->loadStarted_ = true;
            self->loadAction = CoroutineHandler::Start(ShowOfferScene(self));
        }
    });
}

engine::Routine SimulationTransitionOffersHandler::ShowOfferScene(
    std::shared_ptr<SimulationTransitionOffersHandler> self) {
    if (!engine::Scenes::Exists(self->target_scene)) {
        // Cleared first, or ContinueLoad would take the load as started and return, leaving the
        // screen covered.
        self->loadStarted_ = false;
        self->ContinueLoad();
        co_return;
    }
    double startedAt = engine::Time::Unscaled();
    // Remembered so that Load can make it active again before the offer scene is unloaded.
    self->coveredScene_ = &engine::Scenes::Active();
    // Additive loading keeps the covered scene in place underneath the offer.
    engine::Operation load = engine::Scenes::LoadAsync(self->target_scene, engine::LoadMode::Additive);
    co_await self->WaitAnimation(startedAt);
    co_await load;
    if (engine::Scene* offerScene = engine::Scenes::Find(self->target_scene)) {
        SilenceFirstListener(*offerScene);
        engine::Scenes::SetActive(*offerScene);
    }
    if (self->visible_loading_ui) FadeScreen::Get().ShowLoading(false);
    self->loadStarted_ = false;  // loading goes on when the offer completes
    // Uncovers the screen without calling Complete: the player sees the offer while the transition
    // stays open until CompleteOffer.
    FadeScreen::Get().FadeOut(self->fade_out_duration, self->fade_type);
    CanvasConstructor::CreateEventSystemIfNotExist();
}

void SimulationTransitionOffersHandler::SilenceFirstListener(engine::Scene& offerScene) {
    // The game is still heard from where it was: the offer laid over it brings its own ears, which would win.
    for (engine::Object* root : offerScene.Roots()) {
        if (engine::AudioListener* listener = root->GetInChildren<engine::AudioListener>()) {
            listener->SetEnabled(false);
            return;
        }
    }
}

void SimulationTransitionOffersHandler::CompleteOffer(ISceneOffer&) {
    Log(TarvoDebug::SceneLoader, "Complete offer");
    // Covers the screen again first, so the player does not see the offer scene being removed.
    Cover([self = shared_from_this()] { self->ContinueLoad(); });
}

engine::Routine SimulationTransitionOffersHandler::LoadAction() {
    return Load(std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this()));
}

engine::Routine SimulationTransitionOffersHandler::Load(std::shared_ptr<SimulationTransitionOffersHandler> self) {
    double startedAt = engine::Time::Unscaled();
    // Both names start out equal, so a difference means that an offer redirected the pause to its
    // own scene.
    if (self->target_scene != self->transition_name) {
        if (engine::Scene* offerScene = engine::Scenes::Find(self->target_scene)) {
            if (self->coveredScene_) engine::Scenes::SetActive(*self->coveredScene_);
            engine::Operation unload = engine::Scenes::UnloadAsync(*offerScene);
            co_await unload;
        }
        // Restored even when the offer scene was not found, so that the pause ends under its own
        // name.
        self->target_scene = self->transition_name;
    }
    // Since startedAt was taken before the unloading, that time counts toward animation_duration.
    co_await self->EndCoveredPause(startedAt, self->screen_changed, self->transition_name);
}

}  // namespace framework
