#pragma once

#include <string>
#include <vector>

#include "framework/scenes/scene_offer.h"

namespace framework {

/// A quiet offer that keeps the screen from dimming while chosen scenes run (a long drive with nobody touching the
/// screen) and gives it the normal timeout everywhere else. It never redirects a switch. A subclass names the
/// scenes; with none named it is empty and never registered, and never touches the timeout.
class SleeplessSceneBaseOffer : public ISceneOffer {
public:
    static constexpr int kOfferPriority = 80;
    static constexpr int kAwakeSeconds = 60;  ///< the screen's timeout outside the chosen scenes

    /// Keeps the screen awake (true) or gives it the normal timeout (false).
    static void SetNeverSleep(bool never);
    static void SetSleepTimeout(bool never) { SetNeverSleep(never); }

    /// With `IsNeverSleepScreen` the screen never sleeps anywhere and the offer is not needed.
    bool IsEmpty() override;
    /// Without scenes the offer leaves the list and the normal timeout comes back.
    bool IsValid() override;
    int priority() override { return kOfferPriority; }
    OfferReply TryShow(const std::string& currentScene, const std::string& targetScene) override;
    bool CanBeShown(const std::string&, const std::string&) override { return false; }
    std::optional<std::string> OfferScene() override { return std::nullopt; }
    int type() override { return 0; }
    std::string Name() const override { return "SleeplessSceneBaseOffer"; }

protected:
    virtual bool IsNeverSleepScreen() { return false; }
    virtual bool IsNotSleep(const std::string& targetScene);
};

}  // namespace framework
