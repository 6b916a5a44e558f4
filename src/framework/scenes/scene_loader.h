#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "framework/scenes/scene_ids.h"
#include "framework/scenes/scene_loader_base.h"
#include "framework/scenes/sleepless_scene_base_offer.h"
#include "packages/ads/ad_types.h"

namespace framework {

/// The game's scene rules over the framework's loader: switches by scene member, a scene-changed event in members,
/// a covered pause that may carry an interstitial, and banner overrides for one scene. The ads service fills in
/// `ads`; until it does, no ad is ready and the banner calls do nothing.
namespace SceneLoader {

/// Raised with the member of the scene left and of the scene entered. It follows the engine's scene changes only
/// while somebody listens.
class SceneChangedEvent {
public:
    using Function = std::function<void(Scenes from, Scenes to)>;

    template <class Owner>
    void Add(Owner* owner, const void* key, Function call) {
        listeners_.Add(owner, key, std::move(call));
        Follow();
    }
    void Add(void (*function)(Scenes, Scenes)) {
        listeners_.Add(function);
        Follow();
    }
    template <class Owner>
    void Remove(Owner* owner, const void* key) {
        listeners_.Remove(owner, key);
        Follow();
    }
    void Remove(void (*function)(Scenes, Scenes)) {
        listeners_.Remove(function);
        Follow();
    }
    int Count() const { return listeners_.Count(); }
    /// Whether the engine's scene changes reach this event now.
    bool Following() const { return following_; }
    void Clear();

private:
    void Follow();
    void Changed(engine::Scene* from, engine::Scene* to);

    engine::Event<Scenes, Scenes> listeners_;
    bool following_ = false;
};
inline SceneChangedEvent onSceneLoaded;
inline SceneChangedEvent& OnSceneLoaded = onSceneLoaded;

/// What the loader asks of the ads service.
struct AdsHooks {
    std::function<bool()> interstitialReady;
    std::function<void()> showInterstitial;
    std::function<void(ads::BannerPosition)> setBannerPosition;
    /// Shows (true) or hides (false) the small banner until the end of the scene.
    std::function<void(bool)> forceSmallBanner;
    /// Resets the game mode that screen analytics append to scene names.
    std::function<void()> resetGameMode;
};
inline AdsHooks ads;

/// The active scene as a member; None in the boot scene.
Scenes GetCurrentScene();
std::shared_ptr<TransitionHandler> SwitchToScene(Scenes target, float fade_duration = -1);
/// The load mode is accepted and not used: the target always replaces every open scene.
std::shared_ptr<TransitionHandler> SwitchToScene(Scenes target, float fade_duration, engine::LoadMode scene_load_mode);
std::shared_ptr<TransitionHandler> SwitchToScene(Scenes target, TransitionMethod transition_type, float fade_duration,
                                                 engine::LoadMode scene_load_mode = engine::LoadMode::Single);
/// A covered pause; with `show_ads` and an interstitial ready now, the ad shows while the screen is covered.
std::shared_ptr<TransitionHandler> SimulateTransition(std::function<void()> on_screen_obscured, bool show_ads,
                                                      float override_duration = -1);
/// Moves the banner; with a `visible` value, also shows or hides it until the end of the scene.
void OverrideBannerSettings(std::optional<bool> visible, ads::BannerPosition position);

/// Registers the game's offers with the loader; the game calls this once at start.
void RegisterSceneOffers();
}  // namespace SceneLoader

/// Keeps the screen awake in the scenes named here; none are, so it is never registered and never touches the
/// screen's timeout.
class SleeplessSceneOffer : public SleeplessSceneBaseOffer {
public:
    std::vector<std::string> slepless_scenes;

    std::vector<std::string> ScenesList() override { return slepless_scenes; }
    std::string Name() const override { return "SleeplessSceneOffer"; }
};

}  // namespace framework
