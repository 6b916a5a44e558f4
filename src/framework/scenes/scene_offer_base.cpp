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
    return !scene || scene->empty() || *scene == SceneLoaderBase::none_scene || !engine::Scenes::Exists(*scene);
}

bool SceneOfferBase::CanBeShown(const std::string& currentScene, const std::string&) {
    if (!engine::Device::NetworkReachable()) return false;
    std::vector<std::string> scenes = ScenesList();
    return std::find(scenes.begin(), scenes.end(), currentScene) != scenes.end();
}

OfferReply SceneOfferBase::TryShow(const std::string& currentScene, const std::string& targetScene) {
    std::string offerScene = OfferScene().value_or("");
    if (targetScene == offerScene) {
        TarvoDebugExtensions::Error(TarvoDebug::SceneLoader,
                                    fmt::format("You can't call transition to {}! You must configure offer handler in "
                                                "CustomSettings scripts.",
                                                offerScene));
        return OfferReply::Skipped;
    }
    if (currentScene == offerScene || (!allowOnSameScene && currentScene == targetScene)) return OfferReply::Skipped;
    if (!(engine::Time::Now() > static_cast<double>(lastShowTime_) + Interval(currentScene)))
        return OfferReply::Skipped;
    OfferReply reply = OnShow(currentScene);
    if (reply == OfferReply::Skipped) return reply;
    SceneLoaderBase::SetTargetScene(offerScene);
    return reply;
}

void SceneOfferBase::OnComplete() {
    lastShowTime_ = static_cast<float>(engine::Time::Now());
    CompleteOffer(*this);
    OnClose();
}

void CompleteOffer(ISceneOffer& offer) {
    if (std::shared_ptr<TransitionHandler> running = SceneLoaderBase::GetTransitionHandler()) {
        running->CompleteOffer(offer);
        return;
    }
    std::string suspended = SceneLoaderBase::GetSuspendedSceneName().value_or("");
    TarvoDebugExtensions::Log(TarvoDebug::SceneLoader, "Complete Offer and continue load: " + suspended);
    SceneLoaderBase::SwitchToScene(suspended, -1);
}

}  // namespace framework
