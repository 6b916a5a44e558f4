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

static float OrSettingsDuration(float seconds) {
    return seconds < 0 ? TarvoSettings::Settings().transition_duration : seconds;
}

TransitionHandler::TransitionHandler(std::string target, float fadeDuration, FadeType fadeType)
    : fadeOutDuration_(OrSettingsDuration(fadeDuration)),
      fadeInDuration_(OrSettingsDuration(fadeDuration)),
      targetScene_(std::move(target)),
      fadeType_(fadeType) {}

std::shared_ptr<TransitionHandler> TransitionHandler::FadeOutDuration(float seconds) {
    fadeOutDuration_ = OrSettingsDuration(seconds);
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::FadeInDuration(float seconds) {
    fadeInDuration_ = OrSettingsDuration(seconds);
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::VisibleLoading(bool visible) {
    visibleLoadingUi_ = visible;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::FadeColor(float r, float g, float b, float a) {
    fadeColour_ = {r, g, b, a};
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::HandleILoadable(bool handle) {
    handleLoadables_ = handle;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::AllowScreenObscuredEvent(bool allow) {
    Log(TarvoDebug::SceneLoader, "Set Wait of allowance to complete transition");
    allowScreenObscuredEvent_ = allow;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::AnimationDuration(float seconds) {
    animationDuration_ = seconds;
    return shared_from_this();
}
std::shared_ptr<TransitionHandler> TransitionHandler::AllowSceneActivation(bool allow) {
    Log(TarvoDebug::SceneLoader, std::string("Allow scene activation state changed to ") + (allow ? "True" : "False"));
    allowDoneTransition_ = allow;
    if (operation_) operation_->allowActivation = allow;
    return shared_from_this();
}

bool TransitionHandler::IsValid() {
    if (targetScene_.empty() || targetScene_ == SceneLoaderBase::none_scene) {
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
    if (loadState_ != loadStateWaitOfPrepare) {
        Log(TarvoDebug::SceneLoader, "The call init the scene transition, was ignored since init already started.");
        return;
    }
    loadState_ = loadStatePrepare;
    PrepareTransition();
}

void TransitionHandler::Cover(std::function<void()> whenCovered) {
    FadeScreen::Get().FadeIn(fadeInDuration_, fadeType_, fadeColour_,
                             fadeType_ != FadeType::Standard && visibleLoadingUi_, std::move(whenCovered));
}

void TransitionHandler::ScreenObscured() {
    if (allowScreenObscuredEvent_) SceneLoaderBase::ScreenObscured();
}

OfferReply TransitionHandler::CheckAllOffers(const std::string& currentScene) {
    OfferReply reply = SceneLoaderBase::CheckAllOffers(currentScene, targetScene_);
    if (reply == OfferReply::ShowWithAds)
        WaitForAdToClose();
    else
        ContinueLoad();
    return reply;
}

static constexpr char kAdWait = 0;  // the key of a handler's wait for the fullscreen ad

void TransitionHandler::WaitForAdToClose() {
    AdsInterop::OnFullscreenAdVisibilityChanged.Add(
        this, &kAdWait, [self = shared_from_this()](bool visible) { self->ContinueLoadAfterAdsOfferDone(visible); });
}

void TransitionHandler::ContinueLoadAfterAdsOfferDone(bool adsVisible) {
    if (adsVisible) return;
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
    loadStarted_ = true;
    loadAction_ = CoroutineHandler::Start(LoadAction());
}

void TransitionHandler::Complete() {
    CanvasConstructor::CreateEventSystemIfNotExist();  // the scene arrived may be the first with a screen
    if (visibleLoadingUi_) FadeScreen::Get().ShowLoading(false);
    FadeScreen::Get().FadeOut(fadeOutDuration_, fadeType_);
    SceneLoaderBase::CompleteTransition();
}

engine::Routine TransitionHandler::WaitAnimation(double startedAt) {
    double remaining = animationDuration_ - (engine::Time::Unscaled() - startedAt);
    if (animationDuration_ > 0 && remaining > 0) co_await engine::RealSeconds(remaining);
}

engine::Routine TransitionHandler::WaitForTarget() {
    TransitionHandler* handler = this;
    auto arrived = [handler] {
        return handler->allowDoneTransition_ && SceneLoaderBase::IsSceneActive(handler->targetScene_);
    };
    co_await engine::Until(arrived);
}

engine::Operation TransitionHandler::StartTargetLoad() {
    Log(TarvoDebug::SceneLoader, "Load target scene: " + targetScene_);
    if (!engine::Scenes::Exists(targetScene_)) {
        const std::string& first = TarvoSettings::Settings().first_scene_name;
        if (targetScene_ != first) targetScene_ = first;
        if (!engine::Scenes::Exists(targetScene_)) {
            // Nothing is left to load: the player is told over the curtain, and the switch stays in progress.
            engine::Log::Error("First scene {} are not found.", targetScene_);
            WarningPanel::ShowNoConnection(true, true);
            return {};
        }
    }
    return engine::Scenes::LoadAsync(targetScene_);
}

void TransitionHandler::Stop() {
    std::shared_ptr<TransitionHandler> running = SceneLoaderBase::GetTransitionHandler();
    if (!running) return;
    Log(TarvoDebug::SceneLoader, "Stop transition action");
    CoroutineHandler::Stop(running->loadAction_);
    running->fadeOutDuration_ = 0;
    running->Complete();
}

// ---------------------------------------------------------------- the standard switch

void TransitionHandlerMain::PrepareTransition() {
    Log(TarvoDebug::SceneLoader, fmt::format("Prepare default transition {}", engine::EnumName(fadeType_)));
    Cover([self = shared_from_this()] {
        self->ScreenObscured();
        self->CheckAllOffers(engine::Scenes::Active().Name());
    });
}

engine::Routine TransitionHandlerMain::LoadAction() {
    return Load(std::static_pointer_cast<TransitionHandlerMain>(shared_from_this()));
}

engine::Routine TransitionHandlerMain::Load(std::shared_ptr<TransitionHandlerMain> self) {
    if (self->visibleLoadingUi_) FadeScreen::Get().ShowLoading(true);
    SceneLoaderBase::ChangeLoadProgress(kFirstProgress);
    double startedAt = engine::Time::Unscaled();
    if (self->handleLoadables_) {
        if (std::optional<engine::Routine> work = SceneLoaderBase::LoadResourcesAction())
            co_await *work;
        else
            co_await engine::NextFrame();
    }
    self->operation_ = self->StartTargetLoad();
    if (!self->operation_) co_return;
    self->operation_->allowActivation = self->allowDoneTransition_;
    co_await self->WaitAnimation(startedAt);
    while (!engine::IsDone(self->operation_)) {
        SceneLoaderBase::ChangeLoadProgress(std::min(self->operation_->progress + kLoadProgressLead, 1.0f));
        co_await engine::NextFrame();
    }
    SceneLoaderBase::ChangeLoadProgress(1);
    co_await self->WaitForTarget();
    self->Complete();
}

// ---------------------------------------------------------------- a switch through an empty scene

void TransitionViaEmpty::PrepareTransition() {
    Log(TarvoDebug::SceneLoader, "Prepare transition via empty");
    auto self = std::static_pointer_cast<TransitionViaEmpty>(shared_from_this());
    Cover([self] {
        self->ScreenObscured();
        if (self->visibleLoadingUi_) FadeScreen::Get().ShowLoading(true);
        SceneLoaderBase::ChangeLoadProgress(kFirstProgress);
        self->currentScene_ = engine::Scenes::Active().Name();
        CoroutineHandler::Start(LeaveScene(self));
    });
}

engine::Routine TransitionViaEmpty::LeaveScene(std::shared_ptr<TransitionViaEmpty> self) {
    Log(TarvoDebug::SceneLoader, "Load empty scene");
    engine::Scene& left = engine::Scenes::Active();
    engine::Scene& empty = engine::Scenes::CreateEmpty(std::string(SceneLoaderBase::none_scene));
    engine::Scenes::SetActive(empty);
    engine::Operation unload = engine::Scenes::UnloadAsync(left);
    while (!engine::IsDone(unload)) {
        SceneLoaderBase::ChangeLoadProgress(kUnloadShare * unload->progress);
        co_await engine::NextFrame();
    }
    if (self->CheckAllOffers(self->currentScene_) == OfferReply::ShowWithAds) FadeScreen::Get().SetCovered(false);
}

engine::Routine TransitionViaEmpty::LoadAction() {
    return Load(std::static_pointer_cast<TransitionViaEmpty>(shared_from_this()));
}

engine::Routine TransitionViaEmpty::Load(std::shared_ptr<TransitionViaEmpty> self) {
    FadeScreen::Get().SetCovered(true);
    double startedAt = engine::Time::Unscaled();
    if (self->handleLoadables_) {
        if (std::optional<engine::Routine> work = SceneLoaderBase::LoadResourcesAction()) co_await *work;
    }
    self->operation_ = self->StartTargetLoad();
    if (!self->operation_) co_return;
    self->operation_->allowActivation = self->allowDoneTransition_;
    co_await self->WaitAnimation(startedAt);
    while (!engine::IsDone(self->operation_)) {
        SceneLoaderBase::ChangeLoadProgress(std::min(kUnloadShare * self->operation_->progress + kLoadStart, 1.0f));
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
      showAds_(std::move(showAds)),
      screenChanged_(std::move(screenChanged)) {
    BecomeCoveredPause();
}

void SimulationTransitionHandler::PrepareTransition() {
    Log(TarvoDebug::SceneLoader, "Prepare simulation transition without change scene");
    auto self = std::static_pointer_cast<SimulationTransitionHandler>(shared_from_this());
    Cover([self] {
        self->ScreenObscured();
        if (!self->showAds_ || AdsInterop::IsFullscreenAdVisible()) {
            self->ContinueLoad();
            return;
        }
        self->WaitForAdToClose();
        self->showAds_();
    });
}

engine::Routine SimulationTransitionHandler::LoadAction() {
    return Load(std::static_pointer_cast<SimulationTransitionHandler>(shared_from_this()));
}

engine::Routine SimulationTransitionHandler::Load(std::shared_ptr<SimulationTransitionHandler> self) {
    co_await self->EndCoveredPause(engine::Time::Unscaled(), self->screenChanged_);
}

void TransitionHandler::BecomeCoveredPause() {
    visibleLoadingUi_ = false;
    fadeColour_ = {0, 0, 0, 1};  // opaque black
}

engine::Routine TransitionHandler::EndCoveredPause(double startedAt, std::function<void()> screenChanged) {
    if (handleLoadables_ && SceneLoaderBase::IsResourcesAreWaiting()) {
        if (visibleLoadingUi_) FadeScreen::Get().ShowLoading(true);
        if (std::optional<engine::Routine> work = SceneLoaderBase::LoadResourcesAction()) co_await *work;
    }
    co_await WaitAnimation(startedAt);
    TransitionHandler* handler = this;
    auto allowed = [handler] { return handler->allowDoneTransition_; };
    co_await engine::Until(allowed);
    Complete();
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
      screenChanged_(std::move(screenChanged)),
      transitionName_(std::move(transitionName)) {
    BecomeCoveredPause();
}

void SimulationTransitionOffersHandler::PrepareTransition() {
    Log(TarvoDebug::SceneLoader, "Prepare simulation transition without change scene");
    auto self = std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this());
    Cover([self] {
        self->ScreenObscured();
        OfferReply reply =
            SceneLoaderBase::CheckAllOffers(self->transitionName_, std::string(SceneLoaderBase::transition_simulation));
        if (reply == OfferReply::Skipped) {
            self->ContinueLoad();
        } else if (reply == OfferReply::ShowWithAds) {
            self->WaitForAdToClose();
        } else {
            if (self->visibleLoadingUi_) FadeScreen::Get().ShowLoading(true);
            Log(TarvoDebug::SceneLoader, "Load Offer scene: " + self->targetScene_);
            self->loadStarted_ = true;
            self->loadAction_ = CoroutineHandler::Start(ShowOfferScene(self));
        }
    });
}

engine::Routine SimulationTransitionOffersHandler::ShowOfferScene(
    std::shared_ptr<SimulationTransitionOffersHandler> self) {
    if (!engine::Scenes::Exists(self->targetScene_)) {
        self->loadStarted_ = false;
        self->ContinueLoad();
        co_return;
    }
    double startedAt = engine::Time::Unscaled();
    self->coveredScene_ = &engine::Scenes::Active();
    engine::Operation load = engine::Scenes::LoadAsync(self->targetScene_, engine::LoadMode::Additive);
    co_await self->WaitAnimation(startedAt);
    co_await load;
    if (engine::Scene* offerScene = engine::Scenes::Find(self->targetScene_)) {
        SilenceFirstListener(*offerScene);
        engine::Scenes::SetActive(*offerScene);
    }
    if (self->visibleLoadingUi_) FadeScreen::Get().ShowLoading(false);
    self->loadStarted_ = false;  // loading goes on when the offer completes
    FadeScreen::Get().FadeOut(self->fadeOutDuration_, self->fadeType_);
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
    Cover([self = shared_from_this()] { self->ContinueLoad(); });
}

engine::Routine SimulationTransitionOffersHandler::LoadAction() {
    return Load(std::static_pointer_cast<SimulationTransitionOffersHandler>(shared_from_this()));
}

engine::Routine SimulationTransitionOffersHandler::Load(std::shared_ptr<SimulationTransitionOffersHandler> self) {
    double startedAt = engine::Time::Unscaled();
    if (self->targetScene_ != self->transitionName_) {
        if (engine::Scene* offerScene = engine::Scenes::Find(self->targetScene_)) {
            if (self->coveredScene_) engine::Scenes::SetActive(*self->coveredScene_);
            engine::Operation unload = engine::Scenes::UnloadAsync(*offerScene);
            co_await unload;
        }
        self->targetScene_ = self->transitionName_;
    }
    co_await self->EndCoveredPause(startedAt, self->screenChanged_);
}

}  // namespace framework
