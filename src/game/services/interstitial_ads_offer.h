#pragma once

#include <string>
#include <vector>

#include "framework/scenes/scene_offer.h"

/// Puts an interstitial ad between two scenes while the screen is dark: the loader waits until it has closed.
/// Derived offers name the scenes after which none is shown.
class InterstitialAdsBaseOffer : public framework::ISceneOffer {
public:
    static constexpr int kPriority = -300;  ///< asked after the offers of higher priority
    static constexpr int kAdOffer = 1;

    bool IsEmpty() override { return false; }
    bool IsValid() override { return true; }
    int priority() override { return kPriority; }
    int type() override { return kAdOffer; }
    framework::OfferReply TryShow(const std::string& currentScene, const std::string& targetScene) override;
    bool CanBeShown(const std::string& currentScene, const std::string& targetScene) override;
    virtual bool CanBeShown(const std::string& currentScene);
    virtual bool IsForceShow(const std::string& currentScene) { return false; }
    std::optional<std::string> OfferScene() override { return std::nullopt; }

protected:
    virtual void OnShow(const std::string& currentScene) {}
};

/// The game's interstitial between scenes, never after the rating scene.
class InterstitialAdsOffer : public InterstitialAdsBaseOffer {
public:
    std::vector<std::string> not_allowed_interstitial{"RateMeScene"};

    std::vector<std::string> ScenesList() override { return not_allowed_interstitial; }
    std::string Name() const override { return "InterstitialAdsOffer"; }
};
