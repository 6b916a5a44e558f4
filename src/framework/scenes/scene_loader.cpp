/*
 * Translates between scene members and the scene names that SceneLoaderBase works with, and adds
 * the ads hooks to covered pauses and banner calls. Switches turn the member into its name and
 * hand over to the base loader, which returns the running handler. Scene changes come back the
 * other way, from engine scenes to members.
 */
#include "framework/scenes/scene_loader.h"

#include "engine/scene/scene.h"

namespace framework::SceneLoader {

// Runs after every change to the listeners and acts only when "somebody listens" flips: the first
// listener hooks the engine event, a second changes nothing, and the last to leave unhooks it.
void SceneChangedEvent::Follow() {
    bool wanted = listeners_.Count() > 0;
    if (wanted == following_) return;
    following_ = wanted;
    if (wanted)
        engine::Scenes::OnActiveChanged.Add(this, &SceneChangedEvent::Changed);
    else
        engine::Scenes::OnActiveChanged.Remove(this, &SceneChangedEvent::Changed);
}

void SceneChangedEvent::Changed(engine::Scene* from, engine::Scene* to) {
    // A null scene, or one whose name is not in the table, is reported as None.
    listeners_.Raise(from ? SceneOfName(from->Name()) : Scenes::None, to ? SceneOfName(to->Name()) : Scenes::None);
}

void SceneChangedEvent::Clear() {
    listeners_.Clear();
    Follow();
}

Scenes GetCurrentScene() { return SceneOfName(SceneLoaderBase::GetCurrentSceneName()); }

std::shared_ptr<TransitionHandler> SwitchToScene(Scenes target, float fade_duration) {
    return SceneLoaderBase::SwitchToScene(std::string(SceneName(target)), fade_duration);
}

std::shared_ptr<TransitionHandler> SwitchToScene(Scenes target, float fade_duration, engine::LoadMode) {
    return SwitchToScene(target, fade_duration);
}

std::shared_ptr<TransitionHandler> SwitchToScene(Scenes target, TransitionMethod transition_type, float fade_duration,
                                                 engine::LoadMode) {
    return SceneLoaderBase::SwitchToScene(std::string(SceneName(target)), transition_type, fade_duration);
}

std::shared_ptr<TransitionHandler> SimulateTransition(std::function<void()> on_screen_obscured, bool show_ads,
                                                      float override_duration) {
    std::function<void()> adAction;
    // Decided now: an ad that becomes ready while the screen darkens is left for the next pause.
    if (show_ads && ads.interstitialReady && ads.interstitialReady() && ads.showInterstitial)
        adAction = ads.showInterstitial;
    // An empty adAction tells the base loader that no ad was chosen, which also keeps the standard
    // fade.
    return SceneLoaderBase::SimulateTransition(std::move(on_screen_obscured), std::move(adAction), override_duration);
}

void OverrideBannerSettings(std::optional<bool> visible, ads::BannerPosition position) {
    if (ads.setBannerPosition) ads.setBannerPosition(position);
    if (visible && ads.forceSmallBanner) ads.forceSmallBanner(*visible);
}

void RegisterSceneOffers() {
    SceneLoaderBase::RegisterOfferType([] { return std::make_shared<SleeplessSceneOffer>(); });
}

}  // namespace framework::SceneLoader
