/*
 * Carries the shared state of scene switching and the rules around it. Each switch or covered
 * pause is wrapped in a handler and passed to ApplyTransition, which holds it in `state` until
 * CompleteTransition lets it go; in between, further requests get the running handler back. The
 * work item queue and the offer list live in the same state, the offers being built on first need
 * and kept sorted by priority. GetFadeType and CheckAllOffers are linked through the stored
 * priority, so the fade decision has to come before the offers are asked.
 */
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
    std::vector<std::shared_ptr<ILoadable>> loaddable_list;
    std::optional<std::vector<std::shared_ptr<ISceneOffer>>> offers_list;  ///< made on first need
    int priority = 0;  ///< of the ad offer the last fade decision chose
    std::optional<std::string> suspended_scene;
    std::string previous_scene{none_scene};
    // Non-null exactly while a switch is running; IsLoadingLevel, GetTargetSceneName and
    // SetTargetScene all go by it.
    std::shared_ptr<TransitionHandler> transition_handler;
};
State state;
std::vector<std::function<std::shared_ptr<ISceneOffer>()>> offerTypes;

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first, so the length-bounded comparison stays inside both views, which
    // need not end in a null character.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

void Exception(std::string_view message, const std::exception& e) {
    TarvoDebugExtensions::Exception(TarvoDebug::SceneLoader, message, e);
}
}  // namespace

// ---------------------------------------------------------------- switching

std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, float fade_duration) {
    return ApplyTransition(std::make_shared<TransitionHandlerMain>(target_scene, fade_duration, GetFadeType()));
}

std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, float fade_duration,
                                                 engine::LoadMode) {
    return SwitchToScene(target_scene, fade_duration);
}

std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, TransitionMethod transition_type,
                                                 float fade_duration, engine::LoadMode) {
    // Default is resolved before the test for None, because the settings themselves may choose
    // None. The duration then has to be 0, as a negative one would mean the settings' duration.
    if (transition_type == TransitionMethod::Default) transition_type = TarvoSettings::Settings().transition_method;
    return SwitchToScene(target_scene, transition_type == TransitionMethod::None ? 0 : fade_duration);
}

std::shared_ptr<TransitionHandler> SwitchViaEmpty(const std::string& target_scene) {
    return ApplyTransition(std::make_shared<TransitionViaEmpty>(target_scene, -1, GetFadeType()));
}

std::shared_ptr<TransitionHandler> SimulateTransition(std::function<void()> on_screen_obscured,
                                                      std::function<void()> show_ads, float override_duration) {
    // The fill fade is used here only when an ad is to be shown to a children's audience; a pause
    // without an ad keeps the standard fade.
    FadeType fade = show_ads && AdsInterop::isChildrenAudience() ? FadeType::FillAmount : FadeType::Standard;
    return ApplyTransition(std::make_shared<SimulationTransitionHandler>(
        std::move(show_ads), std::move(on_screen_obscured), override_duration, fade));
}

std::shared_ptr<TransitionHandler> SimulateTransition(const std::string& name, std::function<void()> on_screen_obscured,
                                                      float override_duration) {
    return ApplyTransition(
        std::make_shared<SimulationTransitionOffersHandler>(name, std::move(on_screen_obscured), override_duration));
}

std::shared_ptr<TransitionHandler> SwithToFirstScene() {
    return SwitchToScene(TarvoSettings::Settings().first_scene_name, -1);
}

// The single gate for starting a switch. The caller must not assume that the result is its own
// handler: a running switch wins and is returned instead, and a null or invalid handler is not
// stored, so the result is then null.
std::shared_ptr<TransitionHandler> ApplyTransition(std::shared_ptr<TransitionHandler> handler) {
    if (state.transition_handler) {
        engine::Log::Error("There is still a transition to the scene, so the next transition is impossible!");
        return state.transition_handler;
    }
    if (handler && handler->IsValid()) {
        state.transition_handler = handler;
        Log(TarvoDebug::SceneLoader, fmt::format("Apply {}: {}", handler->ClassName(), handler->targetScene()));
    }
    return state.transition_handler;
}

bool IsLoadingLevel() { return state.transition_handler != nullptr; }
std::shared_ptr<TransitionHandler> GetTransitionHandler() { return state.transition_handler; }
std::optional<std::string> GetSuspendedSceneName() { return state.suspended_scene; }
std::string GetPreviousSceneName() { return state.previous_scene; }
std::string GetCurrentSceneName() { return engine::Scenes::Active().Name(); }

std::string GetTargetSceneName() {
    return state.transition_handler ? state.transition_handler->targetScene() : GetCurrentSceneName();
}

void SetTargetScene(const std::string& scene) {
    if (!state.transition_handler) {
        TarvoDebugExtensions::Error(TarvoDebug::SceneLoader,
                                    "You can set the target scene only when switching the scene transition.");
        return;
    }
    state.transition_handler->SetTargetScene(scene);
}

bool IsSceneActive(std::string_view name) {
    engine::Scene& active = engine::Scenes::Active();
    // The scene at build index 0 answers to "None" as well as to its own name.
    return EqualIgnoringCase(active.Name(), name) || (active.BuildIndex() == 0 && EqualIgnoringCase(name, none_scene));
}

void ChangeLoadProgress(float percent) {
    try {
        // An exception thrown by a listener is logged here and does not reach the handler that
        // reports the progress.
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
    if (state.transition_handler)
        Log(TarvoDebug::SceneLoader, fmt::format("Complete {}: {}", state.transition_handler->ClassName(),
                                                 state.transition_handler->targetScene()));
    state.transition_handler.reset();
}

// ---------------------------------------------------------------- work items

void AddLoadable(std::shared_ptr<ILoadable> item) {
    // Finished items are refused, but duplicates are not: the same item added twice is queued
    // twice.
    if (!item || item->isDone()) return;
    state.loaddable_list.push_back(std::move(item));
}

void RemoveLoadable(const std::shared_ptr<ILoadable>& item) {
    // An item that is already done stays in the queue and is not disposed of here; it leaves when
    // the queue is cleared.
    if (!item || item->isDone()) return;
    RemoveLoadable(item->identifier());
}

void RemoveLoadable(const std::string& identifier) {
    if (identifier.empty()) return;
    // Removes every item with this identifier, not just the first. Each is disposed of on the way
    // out, and one whose Dispose throws is logged and still removed.
    std::erase_if(state.loaddable_list, [&](const std::shared_ptr<ILoadable>& item) {
        if (item->identifier() != identifier) return false;
        try {
            item->Dispose();
        } catch (const std::exception& e) {
            Exception("Loadable", e);
        }
        return true;
    });
}

const std::vector<std::shared_ptr<ILoadable>>& Loadables() { return state.loaddable_list; }
void ClearLoadables() { state.loaddable_list.clear(); }

// A query with a side effect: once no item is pending the whole queue is dropped, without Dispose.
// With one done and one pending item, both stay queued and the answer is true.
bool IsResourcesAreWaiting() {
    for (const auto& item : state.loaddable_list)
        if (item && !item->isDone()) return true;
    state.loaddable_list.clear();
    return false;
}

std::optional<engine::Routine> LoadResourcesAction() {
    if (!IsResourcesAreWaiting()) {
        Log(TarvoDebug::SceneLoader, "Not found waiting respurces for target scene");
        return std::nullopt;
    }
    return LoaderProgress::LoadResources();
}

// ---------------------------------------------------------------- offers

static std::vector<std::shared_ptr<ISceneOffer>>& Offers() {
    // Building the list on first use gives the game time to register its offer types beforehand.
    if (!state.offers_list) InitializeSceneOffers();
    return *state.offers_list;
}

// Sorts ascending, while the offers are walked from the back, so the highest priority comes first.
// The sort is stable: adding A with 5, B with -1 and C with 5 gives B, A, C, which are asked as C,
// A, B. The list must exist already.
static void SortOffers() {
    std::stable_sort(state.offers_list->begin(), state.offers_list->end(),
                     [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
}

// Stores the maker without running it. One registered after the list was built has no effect until
// InitializeSceneOffers runs again.
void RegisterOfferType(std::function<std::shared_ptr<ISceneOffer>()> make) { offerTypes.push_back(std::move(make)); }

const std::vector<std::shared_ptr<ISceneOffer>>& OffersList() { return Offers(); }

void InitializeSceneOffers() {
    // The list exists before the makers run, so a maker that asks for the offers finds it instead
    // of starting another build. A repeated call starts from an empty list and loses offers added
    // by AddOffer.
    state.offers_list.emplace();
    // Just a starting capacity; the list may grow beyond it.
    state.offers_list->reserve(kOfferCapacity);
    for (auto& make : offerTypes) {
        try {
            std::shared_ptr<ISceneOffer> offer = make();
            // Null and empty offers are left out, and a maker that throws costs its own offer
            // while the rest are still made.
            if (offer && !offer->IsEmpty()) state.offers_list->push_back(std::move(offer));
        } catch (const std::exception& e) {
            Exception("create offer", e);
        }
    }
    SortOffers();
    Log(TarvoDebug::SceneLoader, fmt::format("Initialize Scene Offers count: {}", state.offers_list->size()));
}

void AddOffer(std::shared_ptr<ISceneOffer> offer) {
    if (!offer || offer->IsEmpty()) return;
    auto& offers = Offers();
    // Duplicates are recognised by object identity; two separate offers with the same name are
    // both kept.
    if (std::find(offers.begin(), offers.end(), offer) != offers.end()) return;
    Log(TarvoDebug::SceneLoader,
        fmt::format("Add Scene Offer: {}:{}", offer->Name(), offer->OfferScene().value_or("")));
    offers.push_back(std::move(offer));
    SortOffers();
}

void RemoveOffer(const ISceneOffer* offer) {
    // Without a list there is nothing to remove, so it is not built just for this.
    if (!offer || !state.offers_list) return;
    auto& offers = *state.offers_list;
    auto found = std::find_if(offers.begin(), offers.end(), [&](const auto& held) { return held.get() == offer; });
    if (found == offers.end()) return;
    Log(TarvoDebug::SceneLoader,
        fmt::format("Remove Scene Offer: {}:{}", (*found)->Name(), (*found)->OfferScene().value_or("")));
    offers.erase(found);
}

// Works through the raw pointer because the argument may be a reference to the list's own element,
// as in RemoveOffers, and erasing changes that element.
void RemoveOffer(const std::shared_ptr<ISceneOffer>& offer) { RemoveOffer(offer.get()); }

// A scene that belongs to an offer is not recorded, so after an offer's scene the previous scene
// is still the one left before it.
static void UpdatePreviousScene(const std::string& scene) {
    for (const auto& offer : Offers())
        if (offer->OfferScene() == scene) return;
    state.previous_scene = scene;
}

/// The offer at `index` when it is still valid; an invalid one is removed and logged.
static std::shared_ptr<ISceneOffer> ValidOfferAt(size_t index) {
    // This copy keeps the offer alive for the log and past the erase. Erasing shifts only later
    // entries, so callers walking downwards do not skip an offer.
    std::shared_ptr<ISceneOffer> offer = (*state.offers_list)[index];
    if (offer->IsValid()) return offer;
    Log(TarvoDebug::SceneLoader,
        fmt::format("Check Scene Offers removed invalid: {}:{}", offer->Name(), offer->OfferScene().value_or("")));
    state.offers_list->erase(state.offers_list->begin() + static_cast<std::ptrdiff_t>(index));
    return nullptr;
}

OfferReply CheckAllOffers(std::string current_scene, std::string target_scene) {
    // Copies: an offer that redirects changes the running switch's target, which the caller may have passed.
    if (Offers().empty()) {
        Log(TarvoDebug::SceneLoader, "Check Scene Offers skipped, offers not found");
    } else {
        Log(TarvoDebug::SceneLoader, fmt::format("Check Scene Offers found: {}", state.offers_list->size()));
        // Highest priority first; an offer may remove itself or others while it is asked.
        for (size_t index = state.offers_list->size(); index-- > 0;) {
            // The offer just asked may have shortened the list. With three offers, if the one at
            // index 2 removes two, index 1 is out of range and is passed over, and index 0 is
            // still asked.
            if (index >= state.offers_list->size()) continue;
            std::shared_ptr<ISceneOffer> offer = ValidOfferAt(index);
            if (!offer) continue;
            OfferReply reply = OfferReply::Skipped;
            try {
                // Offers of type 0 are always asked. The others must report that they can be shown
                // or, for a children's audience, have the priority stored by the last fade
                // decision, so that the offer matches the fade already chosen.
                bool ask = offer->type() == 0 ||
                           (!AdsInterop::isChildrenAudience() ? offer->CanBeShown(current_scene, target_scene)
                                                              : offer->priority() == state.priority);
                if (!ask) continue;
                reply = offer->TryShow(current_scene, target_scene);
            } catch (const std::exception& e) {
                Exception("offer", e);
                // A failing offer counts as skipped and the next one gets its turn.
                continue;
            }
            std::string scene = offer->OfferScene().value_or("");
            if (reply == OfferReply::ShownNoAds) {
                Log(TarvoDebug::SceneLoader,
                    fmt::format("Scene Offer redirect to {}: {}:{}", GetTargetSceneName(), offer->Name(), scene));
                // Remembers the target that was put off. If a switch from A to B is redirected to
                // offer scene C, B becomes the suspended scene and A the previous one.
                state.suspended_scene = target_scene;
                UpdatePreviousScene(current_scene);
                return reply;
            }
            if (reply == OfferReply::ShowWithAds) {
                // This offer did not put the target off, so a scene suspended by an earlier switch
                // is forgotten.
                state.suspended_scene.reset();
                Log(TarvoDebug::SceneLoader, fmt::format("Scene Offer Shown with Ads: {}:{}", offer->Name(), scene));
                UpdatePreviousScene(current_scene);
                return reply;
            }
        }
    }
    state.suspended_scene.reset();
    UpdatePreviousScene(current_scene);
    Log(TarvoDebug::SceneLoader, "All Offers are checked and skipped");
    return OfferReply::Skipped;
}

// Finds the priority of the first offer, from the highest down, that could be shown, without
// showing it. Type 0 offers do not count, and 0 is returned when none qualifies. Invalid offers
// met on the way are removed.
int GetOfferToShow(const std::string& current_scene, const std::optional<std::string>& target_scene) {
    if (Offers().empty()) {
        Log(TarvoDebug::SceneLoader, "Check Scene Offers skipped, offers not found");
        return 0;
    }
    for (size_t index = state.offers_list->size(); index-- > 0;) {
        std::shared_ptr<ISceneOffer> offer = ValidOfferAt(index);
        if (offer && offer->type() != 0 && offer->CanBeShown(current_scene, target_scene.value_or("")))
            return offer->priority();
    }
    Log(TarvoDebug::SceneLoader, "All Offers are checked and skipped");
    return 0;
}

FadeType GetFadeType() {
    if (!AdsInterop::isChildrenAudience()) return FadeType::Standard;
    // The target is not passed on, so offers are asked with an empty target name. The result is
    // kept for CheckAllOffers. A priority of -1 gives the fill fade, while 0, also the result
    // without an offer, gives the standard one.
    state.priority = GetOfferToShow(GetCurrentSceneName(), std::nullopt);
    return state.priority < 0 ? FadeType::FillAmount : FadeType::Standard;
}

// ---------------------------------------------------------------- start-up

static engine::Routine LeaveBootScene() {
    // The switch is requested at the end of the frame, not from inside the start-up hook.
    co_await engine::EndOfFrame();
    SwithToFirstScene();
}

void StaticAwake() {
    AwakeStatic::Done("SceneLoaderBase");
    // Starting in a scene other than the boot scene leaves that scene open.
    if (IsSceneActive(zero_scene)) CoroutineHandler::Start(LeaveBootScene());
}

void InstallStartHook() { engine::Hooks::BeforeFirstScene(&StaticAwake); }

void Reset() {
    // The offer list goes back to "not built", so it will be made again from the types registered
    // after this call.
    state = State{};
    offerTypes.clear();
    OnScreenObscured.Clear();
    OnLoadProgressChange.Clear();
}

}  // namespace framework::SceneLoaderBase
