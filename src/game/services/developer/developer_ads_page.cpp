/*
 * Drives a page of ad test controls through the static calls and events of AdsManager. OnStart
 * saves the interstitial interval before setting it to zero, connects the ad events and gives the
 * toggles their values before their handlers; OnDestroy puts the interval back. Ad events rewrite
 * the texts kept in each format's row. The two test buttons hide the menu first and bring it back
 * from the ad's callbacks. For a rewarded ad the order of events matters: shown clears the reward
 * flag, complete sets it and closed reads it.
 */
#include "game/services/developer/developer_ads_page.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/core/channel_log.h"
#include "framework/core/coroutine_handler.h"
#include "framework/scenes/ads_interop.h"
#include "game/services/ads_manager.h"

using ads::AdType;
using ads::BannerPosition;

namespace {
// Identities of the page's handlers on the ads events, which die with the page.
enum HandlerKey {
    kBannerShown,
    kBannerHidden,
    kInterShown,
    kInterClosed,
    kRewardShown,
    kRewardDone,
    kRewardClosed,
    kImpression,
    kKeys
};
// Only the addresses of these elements are used, never their contents: each handler is registered
// under its own address as its key.
const char handlerKeys[kKeys] = {};

constexpr const char* kReady = "Ready";
constexpr const char* kNoFill = "Failed: No fill";

// Positions 0 to 2 lie at the top and those from 3 up at the bottom; FlipBannerSide relies on the
// same numbering.
bool BottomSide(BannerPosition position) { return static_cast<int>(position) > 2; }
}  // namespace

std::string DeveloperAdsPage::LastNetworkText(AdType type, std::string_view record) {
    const std::string_view name = ads::AdTypeName(type);
    if (record.empty()) return fmt::format("Last {} information not found", name);
    return fmt::format("Last {}: {}", name, record);
}

// The flag counts for rewarded ads alone, so callers for the other formats pass false and still
// get "Completed".
std::string DeveloperAdsPage::ClosedText(AdType type, bool completeCalled) {
    if (type != AdType::Rewarded) return "Completed";
    return completeCalled ? "Reward received" : "Reward failed";
}

// Needs no page and no ad service: without a service the null checks give "none", an interval of 0
// and "no fill".
void DeveloperAdsPage::AppendInfo(std::string& info) {
    ads::MediationManager* service = AdsManager::Current();
    info += fmt::format(
        "Ads: <b>{}</b>|Audience:<b>{}</b>|Inter delay:<b>{}</b>|Banner:<b>{}</b>|Debug:<b>{}</b>\n",
        service ? "local cards" : "none", framework::AdsInterop::isChildrenAudience() ? "children" : "general",
        service ? service->InterstitialInterval() : 0.0, service && service->Banner().IsLoaded() ? "fill" : "no fill",
        framework::TarvoDebugExtensions::IsEnabled(framework::TarvoDebug::ADS) ? "on" : "off");
}

void DeveloperAdsPage::OnStart() {
    ads::MediationManager* service = AdsManager::Current();
    if (service) {
        // Tells OnDestroy that an interval was really saved; without it the initial 0 could be
        // written back as if it were one.
        tookService_ = true;
        // Test interstitials are not held back while the page is open.
        savedInterval_ = service->InterstitialInterval();
        service->SetInterstitialInterval(0);
        Connect();
    }
    if (interstitial) interstitial->onClick.Add(this, &DeveloperAdsPage::ShowTestInterstitial);
    if (rewarded) rewarded->onClick.Add(this, &DeveloperAdsPage::ShowTestRewarded);
    if (banner) {
        banner->SetIsOnWithoutNotify(AdsManager::GetBannerVisible());
        banner->onValueChanged.Add(this, [](bool on) {
            // A toggle that already agrees with the banner's state asks for nothing.
            if (on == AdsManager::GetBannerVisible()) return;
            on ? AdsManager::ShowSmallBanner() : AdsManager::HideSmallBanner();
        });
    }
    const BannerPosition position = AdsManager::GetAdPos();
    FitToBannerSide(BottomSide(position));
    if (bottom) {
        bottom->SetIsOnWithoutNotify(BottomSide(position));
        bottom->onValueChanged.Add(this, &DeveloperAdsPage::FlipBannerSide);
    }
    // Each place button hands over both its top and its bottom position; MoveBanner picks one by
    // the side toggle at the moment of the press.
    if (left) left->onClick.Add(this, [this] { MoveBanner(BannerPosition::TopLeft, BannerPosition::BottomLeft); });
    if (center)
        center->onClick.Add(this, [this] { MoveBanner(BannerPosition::TopCenter, BannerPosition::BottomCenter); });
    if (right) right->onClick.Add(this, [this] { MoveBanner(BannerPosition::TopRight, BannerPosition::BottomRight); });
    if (debugAds) {
        debugAds->SetIsOnWithoutNotify(framework::TarvoDebugExtensions::IsEnabled(framework::TarvoDebug::ADS));
        debugAds->onValueChanged.Add(
            this, [](bool on) { framework::TarvoDebugExtensions::SetEnabled(framework::TarvoDebug::ADS, on); });
    }
    RefreshReady();
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded}) ShowLastNetwork(type);
}

void DeveloperAdsPage::Connect() {
    AdsManager::OnBannerShown.Add(this, &handlerKeys[kBannerShown], [this] { SetStatus(AdType::Banner, "Visible"); });
    AdsManager::OnBannerHidden.Add(this, &handlerKeys[kBannerHidden],
                                   [this] { SetStatus(AdType::Banner, ClosedText(AdType::Banner, false)); });
    AdsManager::OnInterstitialShown.Add(this, &handlerKeys[kInterShown],
                                        [this] { SetStatus(AdType::Interstitial, "Visible"); });
    AdsManager::OnInterstitialClosed.Add(this, &handlerKeys[kInterClosed], [this] {
        SetStatus(AdType::Interstitial, ClosedText(AdType::Interstitial, false));
        RefreshReady();
    });
    AdsManager::OnRewardedShown.Add(this, &handlerKeys[kRewardShown],
                                    [this] { SetStatus(AdType::Rewarded, "Visible"); });
    AdsManager::OnRewardedComplete.Add(this, &handlerKeys[kRewardDone], [this] {
        SetStatus(AdType::Rewarded, "Completed");
        RowOf(AdType::Rewarded).completeCalled = true;
    });
    AdsManager::OnRewardedClosed.Add(this, &handlerKeys[kRewardClosed], [this] {
        SetStatus(AdType::Rewarded, ClosedText(AdType::Rewarded, RowOf(AdType::Rewarded).completeCalled));
        RefreshReady();
    });
    // Only the banner's network line follows impressions; the lines of the other two formats are
    // rewritten by the callbacks of their test buttons.
    AdsManager::OnAdImpression.Add(this, &handlerKeys[kImpression], [this](const ads::AdMetadata& metadata) {
        if (metadata.type == AdType::Banner) ShowLastNetwork(AdType::Banner);
    });
}

// The delayed call captures nothing of the page, which is gone by the time it runs.
void DeveloperAdsPage::OnDestroy() {
    ads::MediationManager* service = AdsManager::Current();
    if (!tookService_ || !service) return;  // the services stopped first: nothing is left to give back
    service->SetInterstitialInterval(savedInterval_);
    AdsManager::ResetLastInterstitialTime();
    // What the page forced on the banner lasts a moment into the scene the menu returns to.
    framework::DelayedCallHandler::DelayedCallScaled([] { AdsManager::RefreshSmallBannerForCurrentScene(); },
                                                     kBannerRulesDelay, true);
}

void DeveloperAdsPage::ShowTestInterstitial() {
    // One close handler waits at a time; a second press would otherwise register another under the
    // same key.
    if (waitingInterstitial_) return;
    waitingInterstitial_ = true;
    if (menu) menu->SetActive(false);
    // A refusal closes too, on the next frame, so the menu always comes back.
    AdsManager::OnInterstitialClosed.Add(this, &waitingInterstitial_, [this] {
        // This key differs from the one Connect uses on the same event, so the status handler
        // stays registered.
        AdsManager::OnInterstitialClosed.Remove(this, &waitingInterstitial_);
        waitingInterstitial_ = false;
        if (menu) menu->SetActive(true);
        ShowLastNetwork(AdType::Interstitial);
    });
    // Comes after the handler is registered, so that a close reported during the call would not be
    // missed.
    AdsManager::ShowInterstitial();
}

void DeveloperAdsPage::ShowTestRewarded() {
    if (menu) menu->SetActive(false);
    RowOf(AdType::Rewarded).completeCalled = false;
    // The callbacks can outlive the page, so they hold a reference they can test instead of a bare
    // pointer.
    const engine::Ref<DeveloperAdsPage> page = this;
    // Makes the callback for one outcome. It keeps the prefix as a pointer, so the text must live
    // on, as the two literals below do.
    auto outcome = [page](const char* prefix) {
        return [page, prefix] {
            if (!page) return;
            if (page->menu) page->menu->SetActive(true);
            page->ShowLastNetwork(AdType::Rewarded, prefix);
        };
    };
    AdsManager::ShowRewardedAd(outcome("Success "), outcome("Fail "));
}

void DeveloperAdsPage::FlipBannerSide(bool toBottom) {
    if (!AdsManager::Current()) return;
    const int position = static_cast<int>(AdsManager::GetAdPos());
    // Keeps the step within the range: position 4 is already at the bottom, and another step down
    // would make it 7.
    if (toBottom == BottomSide(AdsManager::GetAdPos())) return;
    constexpr int kSideStep = 3;  // the same place on the other side
    // Position 1 becomes 4 at the bottom, and 4 becomes 1 again at the top.
    AdsManager::SetBannerPosition(static_cast<BannerPosition>(toBottom ? position + kSideStep : position - kSideStep));
    FitToBannerSide(toBottom);
}

void DeveloperAdsPage::FitToBannerSide(bool bottomSide) {
    engine::RectTransform* box = area.Get();
    if (!box) return;
    // With a room of 0.17 the panel spans 0.17 to 1 above a bottom banner and 0 to 0.83 below a
    // top one.
    box->anchorMin.y = bottomSide ? kBannerRoom : 0;
    box->anchorMax.y = bottomSide ? 1 : 1 - kBannerRoom;
    box->pivot.y = 0.5f;
    // No extra size and no offset, so the anchors alone decide the height.
    box->sizeDelta.y = 0;
    box->anchoredPosition.y = 0;
}

void DeveloperAdsPage::MoveBanner(BannerPosition top, BannerPosition bottomSide) {
    // Without a side toggle the top position is taken.
    AdsManager::SetBannerPosition(bottom && bottom->IsOn() ? bottomSide : top);
}

// Runs at the start and when an interstitial or rewarded ad closes; between those moments the
// texts are a snapshot.
void DeveloperAdsPage::RefreshReady() {
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
        if (const engine::Ref<engine::Text>& text = RowOf(type).ready)
            text->text = AdsManager::IsAdReady(type) ? kReady : kNoFill;
}

void DeveloperAdsPage::SetStatus(AdType type, const std::string& text) {
    // A new showing starts without a reward, so one earned by the previous ad cannot count for
    // this close. The flag is cleared even if the row has no status text.
    if (type == AdType::Rewarded && text == "Visible") RowOf(type).completeCalled = false;
    if (RowOf(type).status) RowOf(type).status->text = text;
}

void DeveloperAdsPage::ShowLastNetwork(AdType type, const std::string& prefix) {
    if (RowOf(type).lastNetwork)
        RowOf(type).lastNetwork->text = LastNetworkText(type, prefix + AdsManager::GetInfoLastActiveAd(type));
}
