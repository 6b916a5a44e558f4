/*
 * Diverts a scene switch to an offer's own scene and resumes the switch afterwards. TryShow goes
 * through its refusals, asks OnShow, and on acceptance makes the offer scene the loader's new
 * target. Leaving that scene goes through OnComplete, which restarts the interval and lets
 * CompleteOffer pick up the suspended switch.
 */
#include "framework/scenes/scene_offer_base.h"

#include <algorithm>

#include "engine/core/device.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "framework/core/channel_log.h"
#include "framework/scenes/scene_loader_base.h"
#include "framework/scenes/transition_handler.h"

namespace framework {

bool SceneOfferBase::IsEmpty() {
    std::vector<std::string> scenes = ScenesList();
    if (scenes.empty()) return true;
    std::optional<std::string> scene = OfferScene();
    return !scene || scene->empty() || *scene == SceneLoaderBase::none_scene || !SceneExistInBuild(*scene);
}

std::string SceneOfferBase::target_scene() { return SceneLoaderBase::GetTargetSceneName(); }

bool SceneOfferBase::SceneExistInBuild(const std::string& name) { return engine::Scenes::Exists(name); }

bool SceneOfferBase::IsDelayShowPassed(const std::string& current_scene) {
    // With an interval of 65 and a completion at 100, the next showing needs a time above 165.
    return engine::Time::Now() > static_cast<double>(last_show_time) + Interval(current_scene);
}

bool SceneOfferBase::CanBeShown(const std::string& current_scene) {
    // TryShow does not make this check itself.
    if (!engine::Device::NetworkReachable()) return false;
    std::vector<std::string> scenes = ScenesList();
    return std::find(scenes.begin(), scenes.end(), current_scene) != scenes.end();
}

OfferReply SceneOfferBase::TryShow(const std::string& current_scene, const std::string& target_scene) {
    std::string offerScene = OfferScene().value_or("");
    if (target_scene == offerScene) {
        TarvoDebugExtensions::Error(TarvoDebug::SceneLoader,
                                    fmt::format("You can't call transition to {}! You must configure offer handler in "
                                                "CustomSettings scripts.",
                                                offerScene));
        return OfferReply::Skipped;
    }
    // A reload has equal names and is refused unless allowOnSameScene is set; leaving the offer's
    // own scene never leads back into it.
    if (current_scene == offerScene || (!allowOnSameScene && current_scene == target_scene)) return OfferReply::Skipped;
    if (!IsDelayShowPassed(current_scene)) return OfferReply::Skipped;
    OfferReply reply = OnShow(current_scene);
    if (reply == OfferReply::Skipped) return reply;
    // Done only after OnShow has accepted, so a refusal leaves the target untouched.
    SceneLoaderBase::SetTargetScene(offerScene);
    return reply;
}

void SceneOfferBase::OnComplete() {
    // The interval counts from completion, so time spent in the offer scene is not part of it.
    // Stamped before the switch resumes, so offers asked again find the new time.
    last_show_time = static_cast<float>(engine::Time::Now());
    SceneOfferExtension::CompleteOffer(*this);
    OnClose();
}

void SceneOfferExtension::CompleteOffer(ISceneOffer& offer) {
    if (std::shared_ptr<TransitionHandler> running = SceneLoaderBase::GetTransitionHandler()) {
        running->CompleteOffer(offer);
        return;
    }
    std::string suspended = SceneLoaderBase::GetSuspendedSceneName().value_or("");
    TarvoDebugExtensions::Log(TarvoDebug::SceneLoader, "Complete Offer and continue load: " + suspended);
    SceneLoaderBase::SwitchToScene(suspended, -1);
}

}  // namespace framework
