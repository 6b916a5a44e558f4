#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "packages/ads/ad_types.h"

namespace engine {
class Button;
class RectTransform;
class Object;
class Text;
class Toggle;
}  // namespace engine

/// The ads page of the developer menu: every format's readiness and last outcome, buttons that show a test ad, and
/// the banner's side and place. While the page is open interstitials are not held apart; when it closes the interval
/// comes back, and a second later the banner returns to the scene's rules.
class DeveloperAdsPage : public engine::Component {
public:
    static constexpr const char* kTitle = "- - - ADS - - -";
    static constexpr float kBannerRulesDelay = 1;  ///< seconds of game time after the close

    /// The texts of one format, indexed by its ad type.
    struct Row {
        engine::Ref<engine::Text> ready, status, lastNetwork;
        bool completeCalled = false;
    };
    std::array<Row, 3> rows;
    engine::Ref<engine::Button> interstitial, rewarded, left, center, right;
    engine::Ref<engine::Toggle> banner, bottom, debugAds;
    /// Hidden while a test ad is on screen.
    engine::Ref<engine::Object> menu;
    /// The menu's panel, which keeps the banner's side of the screen free.
    engine::Ref<engine::RectTransform> area;
    static constexpr float kBannerRoom = 0.17f;  ///< of the screen's height, left free on the banner's side

    /// What the page adds to the menu's information text: the service and its pacing.
    static void AppendInfo(std::string& info);
    /// The last-network line of a format for a stored record.
    static std::string LastNetworkText(ads::AdType type, std::string_view record);
    /// The status a close leaves: a rewarded ad tells whether its reward came.
    static std::string ClosedText(ads::AdType type, bool completeCalled);

private:
    void OnStart() override;
    void OnDestroy() override;

    void Connect();
    void ShowTestInterstitial();
    void ShowTestRewarded();
    void MoveBanner(ads::BannerPosition top, ads::BannerPosition bottomSide);
    void FlipBannerSide(bool toBottom);
    /// The panel spans the screen's height but the banner's room, at the bottom or at the top.
    void FitToBannerSide(bool bottomSide);
    void RefreshReady();
    void SetStatus(ads::AdType type, const std::string& text);
    void ShowLastNetwork(ads::AdType type, const std::string& prefix = "");
    Row& RowOf(ads::AdType type) { return rows[static_cast<size_t>(type)]; }

    double savedInterval_ = 0;
    bool tookService_ = false;
    bool waitingInterstitial_ = false;
};
