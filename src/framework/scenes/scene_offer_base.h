#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "framework/scenes/scene_offer.h"

namespace framework {

/// An offer that redirects a switch to a scene of its own (a rating or promotion scene) at most once an interval,
/// and resumes the suspended switch when the player is done with it (`OnComplete`).
class SceneOfferBase : public ISceneOffer {
public:
    static constexpr float default_interval = 65;  ///< seconds of game time between two showings

    bool allowOnSameScene = false;  ///< may also redirect a reload of the current scene

    bool IsValid() override { return true; }
    /// Empty without scenes to show it from, or when its own scene is not in the build.
    bool IsEmpty() override;
    /// Shown only from the scenes of `ScenesList`, and only while the device is online.
    bool CanBeShown(const std::string& currentScene, const std::string& targetScene) override;
    OfferReply TryShow(const std::string& currentScene, const std::string& targetScene) override;
    int type() override { return 0; }

    virtual float Interval(const std::string& currentScene) { return default_interval; }
    /// Prepares the offer scene; Skipped refuses.
    virtual OfferReply OnShow(const std::string& currentScene) { return OfferReply::ShownNoAds; }
    /// Called by the offer scene when the player leaves it: the suspended switch goes on.
    void OnComplete();
    virtual void OnClose() {}

private:
    float lastShowTime_ = std::numeric_limits<float>::lowest();
};

/// Resumes the switch an offer suspended: hands it to the running handler, or starts a switch to the suspended scene.
void CompleteOffer(ISceneOffer& offer);

}  // namespace framework
