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
    virtual bool CanBeShown(const std::string& current_scene);
    bool CanBeShown(const std::string& current_scene, const std::string&) override { return CanBeShown(current_scene); }
    OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
    int type() override { return 0; }
    /// The scene the running switch goes to, else the active scene.
    static std::string target_scene();
    /// Whether a scene of that name can be loaded.
    static bool SceneExistInBuild(const std::string& name);

    virtual float Interval(const std::string& current_scene) { return default_interval; }
    /// The interval has passed since the offer was last completed.
    bool IsDelayShowPassed(const std::string& current_scene);
    /// Prepares the offer scene; Skipped refuses.
    virtual OfferReply OnShow(const std::string& current_scene) { return OfferReply::ShownNoAds; }
    /// Called by the offer scene when the player leaves it: the suspended switch goes on.
    void OnComplete();
    virtual void OnClose() {}

private:
    float last_show_time = std::numeric_limits<float>::lowest();  ///< game time; the first offer is never held back
};

namespace SceneOfferExtension {
/// Resumes the switch an offer suspended: hands it to the running handler, or starts a switch to the suspended scene.
void CompleteOffer(ISceneOffer& offer);
}  // namespace SceneOfferExtension

}  // namespace framework
