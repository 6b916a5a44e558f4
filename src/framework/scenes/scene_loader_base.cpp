#include "framework/scenes/scene_loader_base.h"

#include <strings.h>
#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "framework/core/channel_log.h"
#include "framework/core/coroutine_handler.h"
#include "framework/scenes/ads_interop.h"
#include "framework/scenes/loader_progress.h"
#include "framework/scenes/transition_handler.h"

namespace framework::SceneLoaderBase {

using TarvoDebugExtensions::Log;

namespace {
constexpr size_t kOfferCapacity = 4;

struct State {
    std::vector<std::shared_ptr<ILoadable>> loadables;
    std::optional<std::vector<std::shared_ptr<ISceneOffer>>> offers;
    int priority = 0;
    std::optional<std::string> suspendedScene;
    std::string previousScene{none_scene};
    std::shared_ptr<TransitionHandler> transition;
};
State state;
std::vector<std::function<std::shared_ptr<ISceneOffer>()>> offerTypes;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

void Exception(std::string_view message, const std::exception& e) {
    TarvoDebugExtensions::Exception(TarvoDebug::SceneLoader, message, e);
}
}  // namespace

// ---------------------------------------------------------------- switching

std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target, float fadeDuration) {
    return ApplyTransition(std::make_shared<TransitionHandlerMain>(target, fadeDuration, GetFadeType()));
}

std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target, TransitionMethod method,
                                                 float fadeDuration) {
    if (method == TransitionMethod::Default) method = TarvoSettings::Settings().transition_method;
    return SwitchToScene(target, method == TransitionMethod::None ? 0 : fadeDuration);
}

std::shared_ptr<TransitionHandler> SwitchViaEmpty(const std::string& target) {
    return ApplyTransition(std::make_shared<TransitionViaEmpty>(target, -1, GetFadeType()));
}

std::shared_ptr<TransitionHandler> SimulateTransition(std::function<void()> onScreenObscured,
                                                      std::function<void()> showAds, float duration) {
    FadeType fade = showAds && AdsInterop::IsChildrenAudience() ? FadeType::FillAmount : FadeType::Standard;
    return ApplyTransition(
        std::make_shared<SimulationTransitionHandler>(std::move(showAds), std::move(onScreenObscured), duration, fade));
}

std::shared_ptr<TransitionHandler> SimulateTransition(const std::string& name, std::function<void()> onScreenObscured,
                                                      float duration) {
    return ApplyTransition(
        std::make_shared<SimulationTransitionOffersHandler>(name, std::move(onScreenObscured), duration));
}

std::shared_ptr<TransitionHandler> SwithToFirstScene() {
    return SwitchToScene(TarvoSettings::Settings().first_scene_name, -1);
}

std::shared_ptr<TransitionHandler> ApplyTransition(std::shared_ptr<TransitionHandler> handler) {
    if (state.transition) {
        engine::Log::Error("There is still a transition to the scene, so the next transition is impossible!");
        return state.transition;
    }
    if (handler && handler->IsValid()) {
        state.transition = handler;
        Log(TarvoDebug::SceneLoader, fmt::format("Apply {}: {}", handler->ClassName(), handler->targetScene()));
    }
    return state.transition;
}

bool IsLoadingLevel() { return state.transition != nullptr; }
std::shared_ptr<TransitionHandler> GetTransitionHandler() { return state.transition; }
std::optional<std::string> GetSuspendedSceneName() { return state.suspendedScene; }
std::string GetPreviousSceneName() { return state.previousScene; }
std::string GetCurrentSceneName() { return engine::Scenes::Active().Name(); }

std::string GetTargetSceneName() { return state.transition ? state.transition->targetScene() : GetCurrentSceneName(); }

void SetTargetScene(const std::string& scene) {
    if (!state.transition) {
        TarvoDebugExtensions::Error(TarvoDebug::SceneLoader,
                                    "You can set the target scene only when switching the scene transition.");
        return;
    }
    state.transition->SetTargetScene(scene);
}

bool IsSceneActive(std::string_view name) {
    engine::Scene& active = engine::Scenes::Active();
    return EqualIgnoringCase(active.Name(), name) || (active.BuildIndex() == 0 && EqualIgnoringCase(name, none_scene));
}

void ChangeLoadProgress(float percent) {
    try {
        OnLoadProgressChange.Raise(percent);
    } catch (const std::exception& e) {
        Exception("OnLoadProgressChange", e);
    }
}

void ScreenObscured() {
    Log(TarvoDebug::SceneLoader, "Call Screen Obscured event");
    OnScreenObscured.Invoke();
}

void CompleteTransition() {
    if (state.transition)
        Log(TarvoDebug::SceneLoader,
            fmt::format("Complete {}: {}", state.transition->ClassName(), state.transition->targetScene()));
    state.transition.reset();
}

// ---------------------------------------------------------------- work items

void AddLoadable(std::shared_ptr<ILoadable> item) {
    if (!item || item->isDone()) return;
    state.loadables.push_back(std::move(item));
}

void RemoveLoadable(const std::shared_ptr<ILoadable>& item) {
    if (!item || item->isDone()) return;
    RemoveLoadable(item->identifier());
}

void RemoveLoadable(const std::string& identifier) {
    if (identifier.empty()) return;
    std::erase_if(state.loadables, [&](const std::shared_ptr<ILoadable>& item) {
        if (item->identifier() != identifier) return false;
        try {
            item->Dispose();
        } catch (const std::exception& e) {
            Exception("Loadable", e);
        }
        return true;
    });
}

const std::vector<std::shared_ptr<ILoadable>>& Loadables() { return state.loadables; }
void ClearLoadables() { state.loadables.clear(); }

bool IsResourcesAreWaiting() {
    for (const auto& item : state.loadables)
        if (item && !item->isDone()) return true;
    state.loadables.clear();
    return false;
}

std::optional<engine::Routine> LoadResourcesAction() {
    if (!IsResourcesAreWaiting()) {
        Log(TarvoDebug::SceneLoader, "Not found waiting respurces for target scene");
        return std::nullopt;
    }
    return LoaderProgress::RunQueue();
}

// ---------------------------------------------------------------- offers

static std::vector<std::shared_ptr<ISceneOffer>>& Offers() {
    if (!state.offers) InitializeSceneOffers();
    return *state.offers;
}

static void SortOffers() {
    std::stable_sort(state.offers->begin(), state.offers->end(),
                     [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
}

void RegisterOfferType(std::function<std::shared_ptr<ISceneOffer>()> make) { offerTypes.push_back(std::move(make)); }

const std::vector<std::shared_ptr<ISceneOffer>>& OffersList() { return Offers(); }

void InitializeSceneOffers() {
    state.offers.emplace();
    state.offers->reserve(kOfferCapacity);
    for (auto& make : offerTypes) {
        try {
            std::shared_ptr<ISceneOffer> offer = make();
            if (offer && !offer->IsEmpty()) state.offers->push_back(std::move(offer));
        } catch (const std::exception& e) {
            Exception("create offer", e);
        }
    }
    SortOffers();
    Log(TarvoDebug::SceneLoader, fmt::format("Initialize Scene Offers count: {}", state.offers->size()));
}

void AddOffer(std::shared_ptr<ISceneOffer> offer) {
    if (!offer || offer->IsEmpty()) return;
    auto& offers = Offers();
    if (std::find(offers.begin(), offers.end(), offer) != offers.end()) return;
    Log(TarvoDebug::SceneLoader,
        fmt::format("Add Scene Offer: {}:{}", offer->Name(), offer->OfferScene().value_or("")));
    offers.push_back(std::move(offer));
    SortOffers();
}

void RemoveOffer(const ISceneOffer* offer) {
    if (!offer || !state.offers) return;
    auto& offers = *state.offers;
    auto found = std::find_if(offers.begin(), offers.end(), [&](const auto& held) { return held.get() == offer; });
    if (found == offers.end()) return;
    Log(TarvoDebug::SceneLoader,
        fmt::format("Remove Scene Offer: {}:{}", (*found)->Name(), (*found)->OfferScene().value_or("")));
    offers.erase(found);
}

void RemoveOffer(const std::shared_ptr<ISceneOffer>& offer) { RemoveOffer(offer.get()); }

static void UpdatePreviousScene(const std::string& scene) {
    for (const auto& offer : Offers())
        if (offer->OfferScene() == scene) return;
    state.previousScene = scene;
}

/// The offer at `index` when it is still valid; an invalid one is removed and logged.
static std::shared_ptr<ISceneOffer> ValidOfferAt(size_t index) {
    std::shared_ptr<ISceneOffer> offer = (*state.offers)[index];
    if (offer->IsValid()) return offer;
    Log(TarvoDebug::SceneLoader,
        fmt::format("Check Scene Offers removed invalid: {}:{}", offer->Name(), offer->OfferScene().value_or("")));
    state.offers->erase(state.offers->begin() + static_cast<std::ptrdiff_t>(index));
    return nullptr;
}

OfferReply CheckAllOffers(std::string currentScene, std::string targetScene) {
    // Copies: an offer that redirects changes the running switch's target, which the caller may have passed.
    if (Offers().empty()) {
        Log(TarvoDebug::SceneLoader, "Check Scene Offers skipped, offers not found");
    } else {
        Log(TarvoDebug::SceneLoader, fmt::format("Check Scene Offers found: {}", state.offers->size()));
        // Highest priority first; an offer may remove itself or others while it is asked.
        for (size_t index = state.offers->size(); index-- > 0;) {
            if (index >= state.offers->size()) continue;
            std::shared_ptr<ISceneOffer> offer = ValidOfferAt(index);
            if (!offer) continue;
            OfferReply reply = OfferReply::Skipped;
            try {
                bool ask = offer->type() == 0 ||
                           (!AdsInterop::IsChildrenAudience() ? offer->CanBeShown(currentScene, targetScene)
                                                              : offer->priority() == state.priority);
                if (!ask) continue;
                reply = offer->TryShow(currentScene, targetScene);
            } catch (const std::exception& e) {
                Exception("offer", e);
                continue;
            }
            std::string scene = offer->OfferScene().value_or("");
            if (reply == OfferReply::ShownNoAds) {
                Log(TarvoDebug::SceneLoader,
                    fmt::format("Scene Offer redirect to {}: {}:{}", GetTargetSceneName(), offer->Name(), scene));
                state.suspendedScene = targetScene;
                UpdatePreviousScene(currentScene);
                return reply;
            }
            if (reply == OfferReply::ShowWithAds) {
                state.suspendedScene.reset();
                Log(TarvoDebug::SceneLoader, fmt::format("Scene Offer Shown with Ads: {}:{}", offer->Name(), scene));
                UpdatePreviousScene(currentScene);
                return reply;
            }
        }
    }
    state.suspendedScene.reset();
    UpdatePreviousScene(currentScene);
    Log(TarvoDebug::SceneLoader, "All Offers are checked and skipped");
    return OfferReply::Skipped;
}

int GetOfferToShow(const std::string& currentScene, const std::optional<std::string>& targetScene) {
    if (Offers().empty()) {
        Log(TarvoDebug::SceneLoader, "Check Scene Offers skipped, offers not found");
        return 0;
    }
    for (size_t index = state.offers->size(); index-- > 0;) {
        std::shared_ptr<ISceneOffer> offer = ValidOfferAt(index);
        if (offer && offer->type() != 0 && offer->CanBeShown(currentScene, targetScene.value_or("")))
            return offer->priority();
    }
    Log(TarvoDebug::SceneLoader, "All Offers are checked and skipped");
    return 0;
}

FadeType GetFadeType() {
    if (!AdsInterop::IsChildrenAudience()) return FadeType::Standard;
    state.priority = GetOfferToShow(GetCurrentSceneName(), std::nullopt);
    return state.priority < 0 ? FadeType::FillAmount : FadeType::Standard;
}

// ---------------------------------------------------------------- start-up

static engine::Routine LeaveBootScene() {
    co_await engine::EndOfFrame();
    SwithToFirstScene();
}

void InstallStartHook() {
    engine::Hooks::BeforeFirstScene([] {
        AwakeStatic::Done("SceneLoaderBase");
        if (IsSceneActive(zero_scene)) CoroutineHandler::Start(LeaveBootScene());
    });
}

void Reset() {
    state = State{};
    offerTypes.clear();
    OnScreenObscured.Clear();
    OnLoadProgressChange.Clear();
}

}  // namespace framework::SceneLoaderBase
