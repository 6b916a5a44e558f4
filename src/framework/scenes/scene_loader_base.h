#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "framework/core/safe_event.h"
#include "framework/core/tarvo_settings.h"
#include "framework/scenes/loadable.h"
#include "framework/scenes/scene_offer.h"

namespace framework {

class TransitionHandler;
enum class FadeType : int;

/// The framework's scene switching. One switch runs at a time, carried out by a transition handler; the loader
/// keeps what the handlers share: the queue of work items the next switch waits for, the offers asked at every
/// switch, the smoothed loading progress, and the scenes suspended by an offer and left last.
namespace SceneLoaderBase {
inline constexpr std::string_view zero_scene = "InitScene";
inline constexpr std::string_view none_scene = "None";
inline constexpr std::string_view transition_simulation = "Simulation-Scene";

/// Raised while the screen is covered, before the offers are asked.
inline SafeEvent<> screenObscured;
inline SafeEvent<>& OnScreenObscured = screenObscured;
/// Loading progress, 0..1.
inline engine::Event<float> OnLoadProgressChange;
/// Tells the analytics which screen a covered pause that asked the offers stood for; the analytics service fills it
/// in, and until then nothing is reported.
inline std::function<void(const std::string& screen)> logScreen;

// ---- switching; each returns the running handler (the earlier one when a switch is already running)
/// A negative duration means the settings' transition duration.
std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, float fade_duration = -1);
/// The load mode is accepted and not used: the target always replaces every open scene.
std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, float fade_duration,
                                                 engine::LoadMode scene_load_mode);
/// `Default` means the settings' method; the method `None` switches without fades.
std::shared_ptr<TransitionHandler> SwitchToScene(const std::string& target_scene, TransitionMethod transition_type,
                                                 float fade_duration,
                                                 engine::LoadMode scene_load_mode = engine::LoadMode::Single);
std::shared_ptr<TransitionHandler> SwitchViaEmpty(const std::string& target_scene);
/// A covered pause without a scene change; `on_screen_obscured` runs while the screen is covered, `show_ads`
/// (when given) shows the ad the pause waits for.
std::shared_ptr<TransitionHandler> SimulateTransition(std::function<void()> on_screen_obscured,
                                                      std::function<void()> show_ads = {},
                                                      float override_duration = -1);
/// A covered pause that asks the offers as if leaving `name`; an offer may show its scene over the current one.
std::shared_ptr<TransitionHandler> SimulateTransition(const std::string& name, std::function<void()> on_screen_obscured,
                                                      float override_duration = -1);
std::shared_ptr<TransitionHandler> SwithToFirstScene();
std::shared_ptr<TransitionHandler> ApplyTransition(std::shared_ptr<TransitionHandler> handler);

bool IsLoadingLevel();
std::shared_ptr<TransitionHandler> GetTransitionHandler();
std::optional<std::string> GetSuspendedSceneName();
std::string GetPreviousSceneName();
std::string GetCurrentSceneName();
inline std::string GetStringCurrentScene() { return GetCurrentSceneName(); }
/// The running switch's target, else the active scene.
std::string GetTargetSceneName();
void SetTargetScene(const std::string& scene);
/// Always false: a scene is never open beside another one that the loader would know of.
inline bool IsSceneLoaded(std::string_view) { return false; }
/// The settings' first scene and switch duration.
inline const std::string& first_scene() { return TarvoSettings::Settings().first_scene_name; }
inline float transition_duration() { return TarvoSettings::Settings().transition_duration; }
/// The active scene's name ignoring case; "None" also matches the scene at build index 0.
bool IsSceneActive(std::string_view name);

void ChangeLoadProgress(float percent);
void ScreenObscured();
/// Called by the handler as it starts uncovering the screen: from now on a new switch may start.
void CompleteTransition();

// ---- work items
void AddLoadable(std::shared_ptr<ILoadable> item);
void RemoveLoadable(const std::shared_ptr<ILoadable>& item);
void RemoveLoadable(const std::string& identifier);
const std::vector<std::shared_ptr<ILoadable>>& Loadables();
/// Empties the queue without disposing of its items (the queue runner does this when it has worked through it).
void ClearLoadables();
template <class T>
std::shared_ptr<T> FindLoadable() {
    for (const auto& item : Loadables())
        if (auto found = std::dynamic_pointer_cast<T>(item)) return found;
    return nullptr;
}
/// True while a queued item is not done; clears the queue when every item is.
bool IsResourcesAreWaiting();
/// The routine that works through the queue, or nothing when no item waits.
std::optional<engine::Routine> LoadResourcesAction();

// ---- offers
/// A maker of one offer, run once when the offer list is first built (the game registers its offer classes).
void RegisterOfferType(std::function<std::shared_ptr<ISceneOffer>()> make);
const std::vector<std::shared_ptr<ISceneOffer>>& OffersList();
void InitializeSceneOffers();
void AddOffer(std::shared_ptr<ISceneOffer> offer);
void RemoveOffer(const std::shared_ptr<ISceneOffer>& offer);
void RemoveOffer(const ISceneOffer* offer);
/// Removes every offer of type `T`.
template <class T>
void RemoveOffers() {
    const auto& offers = OffersList();
    for (size_t index = offers.size(); index-- > 0;)
        if (index < offers.size() && std::dynamic_pointer_cast<T>(offers[index])) RemoveOffer(offers[index]);
}
template <class T>
std::shared_ptr<T> FindOffer() {
    for (const auto& offer : OffersList())
        if (auto found = std::dynamic_pointer_cast<T>(offer)) return found;
    return nullptr;
}
OfferReply CheckAllOffers(std::string current_scene, std::string target_scene);
int GetOfferToShow(const std::string& current_scene, const std::optional<std::string>& target_scene);
FadeType GetFadeType();

/// The load-time hook: asks the start-up switch, then, in the boot scene, leaves for the first scene at the end of
/// the first frame.
void StaticAwake();
/// Registers `StaticAwake` to run before the first scene.
void InstallStartHook();
/// Forgets every switch, item, offer and registered offer type; for tests and a restart.
void Reset();
}  // namespace SceneLoaderBase

}  // namespace framework
