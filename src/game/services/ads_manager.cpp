/*
 * Sends the game's ad requests to one mediation service and turns its reports into events and
 * one-time callbacks. Fullscreen requests pass ShowInternal, which raises the framework's
 * fullscreen-ad flag; the closed and failed callbacks lower it. Rewarded requests leave their
 * actions in two lists in State, and an outcome drops one list and runs the other. A refused
 * ShowInterstitial or TryShowRewardedVideoAd is answered a frame later through the same callbacks
 * a real ad uses. AwakeManager has to install a service before a fullscreen ad can start; banner
 * requests go through BannerLifecycle.
 */
#include "game/services/ads_manager.h"

#include <fmt/format.h>

#include "engine/storage/preferences.h"
#include "framework/core/catched_exception.h"
#include "framework/core/channel_log.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/tarvo_settings.h"
#include "game/services/banner_lifecycle.h"
#include "game/services/game_silence.h"

using framework::TarvoDebug;
using framework::AdsInterop::isFullscreenAdVisible;
namespace Debug = framework::TarvoDebugExtensions;

struct AdsManager::State {
    std::unique_ptr<ads::MediationManager> current;
    std::vector<Action> successOnce;  ///< the waiting rewarded callbacks
    // An accepted or joined rewarded request adds one entry to each list; a refused one adds only
    // here.
    std::vector<Action> failOnce;
    // Survives a change of service, so a second AwakeManager does not add the framework handlers
    // again.
    bool subscribed = false;
};

AdsManager::State& AdsManager::Get() {
    static State state;
    return state;
}

namespace {
constexpr const char* kNotReady = "Not ready";
const int kAdsKey = 0;  // the identity of the façade's handlers on framework events

void RunAll(std::vector<AdsManager::Action>& list) {
    std::vector<AdsManager::Action> calling;
    // The list is emptied before anything runs, so an action that asks for another rewarded ad
    // adds to the fresh list and not to the vector being walked. Empty actions, such as those from
    // ShowRewardedVideoAd, are skipped.
    calling.swap(list);
    for (AdsManager::Action& action : calling)
        if (action) framework::CatchedException::Guard("AdsManager", action);
}

framework::AdTypeFlags FlagOf(ads::AdType type) {
    switch (type) {
        case ads::AdType::Banner:
            return framework::AdTypeFlags::Small;
        case ads::AdType::Interstitial:
            return framework::AdTypeFlags::Interstitial;
        case ads::AdType::Rewarded:
            return framework::AdTypeFlags::Rewarded;
        case ads::AdType::AppOpen:
            return framework::AdTypeFlags::AppOpen;
    }
    return framework::AdTypeFlags::None;
}

std::string FlagNames(framework::AdTypeFlags flags) {
    if (flags == framework::AdTypeFlags::None) return "None";
    if (flags == framework::AdTypeFlags::Everything) return "Everything";
    std::string names;
    for (ads::AdType type :
         {ads::AdType::Banner, ads::AdType::Interstitial, ads::AdType::Rewarded, ads::AdType::AppOpen}) {
        if ((flags & FlagOf(type)) == framework::AdTypeFlags::None) continue;
        if (!names.empty()) names += ", ";
        names += type == ads::AdType::Banner ? "Small" : std::string(ads::AdTypeName(type));
    }
    return names;
}
}  // namespace

void AdsManager::AwakeManager(std::unique_ptr<ads::MediationManager> manager) {
    State& state = Get();
    // The old service goes even when the new one is null, so after a failed call Current() returns
    // null rather than the previous service.
    state.current.reset();
    if (!manager) {
        Debug::Error(TarvoDebug::ADS, "Initialization: no ads service");
        return;
    }
    if (framework::TarvoSettings::Settings().interstitial_ad_startup_delay) manager->RestartInterstitialInterval();
    // App-open ads are left out here and in the loop below, and ShowInternal refuses them too.
    const framework::AdTypeFlags supported =
        framework::AdTypeFlags::Small | framework::AdTypeFlags::Interstitial | framework::AdTypeFlags::Rewarded;
    const framework::AdTypeFlags enabled = framework::AdsInterop::InitAndGetAd(supported, framework::AdTypeFlags::None);
    for (ads::AdType type : {ads::AdType::Banner, ads::AdType::Interstitial, ads::AdType::Rewarded})
        manager->SetEnabled(type, (enabled & FlagOf(type)) != framework::AdTypeFlags::None);

    // The callbacks are wired while the service is still local; Current() cannot hand it out
    // before it is complete.
    manager->onImpression = CallbackSaveImpression;
    manager->onFailedToShow = [](ads::AdType type, const std::string& error) {
        if (type == ads::AdType::Interstitial) CallbackInterstitialFailed(error);
        if (type == ads::AdType::Rewarded) CallbackRewardedFailed(error);
    };
    manager->onRewardCompleted = CallbackRewardedCompleted;
    manager->onClosed = [](ads::AdType type) {
        if (type == ads::AdType::Interstitial) CallbackInterstitialClosed();
        if (type == ads::AdType::Rewarded) CallbackRewardedClosed();
    };
    ads::BannerView& banner = manager->Banner();
    banner.onImpression = [](const ads::AdMetadata& metadata) {
        Debug::Log(TarvoDebug::ADS, "Callback Banner Ad Shown");
        CallbackSaveImpression(metadata);
    };
    banner.onFailed = [](int, const std::string& message) {
        Debug::Log(TarvoDebug::ADS, "Callback Banner Ad Failed to Show with error: " + message);
    };
    // The handler added below hears only later changes, so each new service needs the present
    // value passed by hand.
    manager->SetMuteAdSounds(framework::AdsInterop::muteSounds());
    state.current = std::move(manager);

    if (!state.subscribed) {
        state.subscribed = true;
        framework::AdsInterop::OnEnabledAdsChanged.Add(CallEnabledAdsChanged);
        framework::AdsInterop::OnMuteSoundsChanged.Add(CallMuteSoundsChanged);
        // The game falls silent while a fullscreen ad is on screen.
        framework::AdsInterop::OnFullscreenAdVisibilityChanged.Add(
            static_cast<engine::Tracked*>(nullptr), &kAdsKey,
            [](bool visible) { GameSilence::Set(GameSilence::Reason::FullscreenAd, visible); });
    }
    OnMediationManagerInitialized.Invoke();
}

ads::MediationManager* AdsManager::Current() { return Get().current.get(); }

bool AdsManager::ShowInternal(ads::AdType type) {
    if (type != ads::AdType::Interstitial && type != ads::AdType::Rewarded) return false;
    const std::string name(ads::AdTypeName(type));
    if (isFullscreenAdVisible()) {
        Debug::Error(TarvoDebug::ADS, "Show " + name + " failed: Fullscreen Ad already visible");
        // Counts as accepted: on false ShowInterstitial would queue CallbackInterstitialClosed,
        // which would lower the flag while the other ad is still on screen.
        return true;
    }
    ads::MediationManager* manager = Current();
    if (!manager) {
        Debug::Error(TarvoDebug::ADS, "Show " + name + " failed: Ads Manager bridge not created");
        return false;
    }
    if (!manager->IsReady(type)) {
        Debug::Log(TarvoDebug::ADS, "Show " + name + " failed. Ad not ready.");
        return false;
    }
    // The flag goes up before the shown events, so a request made by one of their handlers is
    // absorbed by the check above instead of starting a second ad.
    isFullscreenAdVisible(true);
    if (type == ads::AdType::Interstitial)
        OnInterstitialShown.Invoke();
    else
        OnRewardedShown.Invoke();
    Debug::Log(TarvoDebug::ADS, "Call Show " + name);
    manager->Show(type);
    return true;
}

void AdsManager::ShowInterstitial() { ShowInterstitial(false); }

bool AdsManager::ShowInterstitial(bool) {
    if (ShowInternal(ads::AdType::Interstitial)) return true;
    // Waiting for the next frame lets the caller get its false first; code that continues on
    // OnInterstitialClosed then goes on as it would after a real ad.
    framework::NextFrameCall::Add(CallbackInterstitialClosed);
    return false;
}

void AdsManager::ShowRewardedAd(Action success, Action fail) {
    TryShowRewardedVideoAd(std::move(success), std::move(fail));
}

bool AdsManager::TryShowRewardedVideoAd(Action success, Action fail, bool) {
    State& state = Get();
    // The ad on screen may be of either format. If it is a rewarded one started by one request and
    // joined by two more, each list holds three actions and one completion runs all three
    // successes; if it is an interstitial, its end runs the fail actions.
    if (isFullscreenAdVisible()) {
        Debug::Warning(TarvoDebug::ADS, "Rewarded video ad already displayed, subscribed to current shown.");
        state.successOnce.push_back(std::move(success));
        state.failOnce.push_back(std::move(fail));
        return true;
    }
    if (ShowInternal(ads::AdType::Rewarded)) {
        state.successOnce.push_back(std::move(success));
        state.failOnce.push_back(std::move(fail));
        return true;
    }
    // No ad will run, so success is let go and only fail waits. CallbackRewardedFailed runs it on
    // the next frame, after the caller has got its false.
    state.failOnce.push_back(std::move(fail));
    framework::NextFrameCall::Add([] { CallbackRewardedFailed(kNotReady); });
    return false;
}

bool AdsManager::ShowRewardedElseInterAd(Action success, Action fail, bool successOnDisabled) {
    return TryShowRewardedVideoAd(std::move(success), std::move(fail), successOnDisabled);
}

bool AdsManager::ShowRewardedVideoAd() { return TryShowRewardedVideoAd(nullptr, nullptr); }

bool AdsManager::Show(ads::AdType type) {
    if (type == ads::AdType::Banner) {
        SetBannerActiveInternal(true);
        return true;
    }
    return ShowInternal(type);
}

bool AdsManager::IsAdReady(ads::AdType type) {
    ads::MediationManager* manager = Current();
    if (!manager) return false;
    if (type == ads::AdType::Banner) return manager->Banner().IsLoaded();
    return manager->IsReady(type);
}

bool AdsManager::IsAdsEnabled(framework::AdTypeFlags flags) {
    // Every requested flag must be on: asking for Small and Rewarded while only Small is enabled
    // leaves Small after the mask, which differs from the request, so the answer is false.
    return (framework::AdsInterop::enabledAds() & flags) == flags;
}
bool AdsManager::IsAdsEnabled() { return framework::AdsInterop::AllowAdditionalAd(); }
bool AdsManager::IsAdsProcessing(ads::AdType type) { return Current() && Current()->IsEnabled(type); }
bool AdsManager::IsDisplayedInterstitial() { return isFullscreenAdVisible(); }
bool AdsManager::IsDisplayedRewardedVideo() { return isFullscreenAdVisible(); }

void AdsManager::ResetLastInterstitialTime() {
    if (Current()) Current()->RestartInterstitialInterval();
}

std::string AdsManager::GetInfoLastActiveAd(ads::AdType type) {
    // The key has to be built exactly as in CallbackSaveImpression, or the stored record is not
    // found.
    return engine::Preferences::GetString(std::string(lastNetworkPrefs) + std::string(ads::AdTypeName(type)));
}

void AdsManager::SetBannerActiveInternal(bool active) {
    ads::MediationManager* manager = Current();
    if (active && manager) {
        OnBannerShown.Invoke();
        manager->Banner().SetActive(true);
        return;
    }
    // Also reached when a banner is asked for without a service: listeners then hear that it is
    // hidden, not shown.
    OnBannerHidden.Invoke();
    if (manager) manager->Banner().SetActive(false);
}

bool AdsManager::GetBannerVisible() { return BannerLifecycle::VisibleNow(); }

ads::BannerSize AdsManager::GetAdSize() { return Current() ? Current()->Banner().Size() : ads::BannerSize::Standard; }

ads::BannerPosition AdsManager::GetAdPos() {
    return Current() ? Current()->Banner().Position() : ads::BannerPosition::BottomCenter;
}

engine::Vec2 AdsManager::GetBannerSizeInPX() {
    return Current() ? Current()->Banner().SizeInPixels() : engine::Vec2(0);
}

void AdsManager::ShowSmallBanner() { BannerLifecycle::Show(); }

void AdsManager::ShowSmallBanner(ads::BannerPosition position) {
    SetBannerPosition(position);
    ShowSmallBanner();
}

void AdsManager::HideSmallBanner() { BannerLifecycle::Hide(); }

void AdsManager::SetBannerPosition(ads::BannerPosition position) { BannerLifecycle::SetPosition(position); }

void AdsManager::RefreshSmallBanner(ads::BannerPosition position, ads::BannerSize) { SetBannerPosition(position); }

void AdsManager::RefreshSmallBannerForCurrentScene() { BannerLifecycle::RefreshForCurrentScene(); }

bool AdsManager::BannerActive() { return Current() && Current()->Banner().Active(); }

int AdsManager::PendingRewardedCallbacks() {
    // An accepted request counts twice, once per list: two of them give 4, and a refused one
    // waiting for its next frame adds 1.
    return static_cast<int>(Get().successOnce.size() + Get().failOnce.size());
}

// An interstitial's end also ends the rewarded requests that joined it while it was on screen: no rewarded ad will
// follow to answer them.
void AdsManager::FailWaitingRewarded() {
    // Cleared before the fail actions run: one of them may ask for a new rewarded ad, whose
    // success action must not be wiped.
    Get().successOnce.clear();
    RunAll(Get().failOnce);
}

void AdsManager::CallbackInterstitialClosed() {
    Debug::Log(TarvoDebug::ADS, "Callback Interstitial Ad Closed");
    OnInterstitialClosed.Invoke();
    // Down before the waiting requests are failed, so a fail action can start a new ad.
    isFullscreenAdVisible(false);
    FailWaitingRewarded();
}

void AdsManager::CallbackInterstitialFailed(const std::string& error) {
    Debug::Warning(TarvoDebug::ADS, "Interstitial Ad Failed to Show: " + error);
    isFullscreenAdVisible(false);
    OnInterstitialClosed.Invoke();
    FailWaitingRewarded();
}

void AdsManager::CallbackRewardedCompleted() {
    Debug::Log(TarvoDebug::ADS, "Callback Rewarded Ad Completed");
    // The ad is still open at this point and its close will run whatever is left in failOnce;
    // emptying it here keeps a rewarded player from also getting the fail action.
    Get().failOnce.clear();
    RunAll(Get().successOnce);
    OnRewardedComplete.Invoke();
}

void AdsManager::CallbackRewardedFailed(const std::string& error) {
    Debug::Warning(TarvoDebug::ADS, "Rewarded Ad Failed to Show: " + error);
    isFullscreenAdVisible(false);
    Get().successOnce.clear();
    RunAll(Get().failOnce);
    OnRewardedClosed.Invoke();
}

void AdsManager::CallbackRewardedClosed() {
    Debug::Log(TarvoDebug::ADS, "Callback Rewarded Ad Closed");
    ResetLastInterstitialTime();
    // Completion has already emptied the lists; entries still here belong to requests that got no
    // reward, so they are failed.
    Get().successOnce.clear();
    RunAll(Get().failOnce);
    OnRewardedClosed.Invoke();
    isFullscreenAdVisible(false);
}

void AdsManager::CallbackSaveImpression(const ads::AdMetadata& metadata) {
    std::string value = metadata.network;
    if (!metadata.creativeIdentifier.empty()) value += "(" + metadata.creativeIdentifier + ")";
    engine::Preferences::SetString(std::string(lastNetworkPrefs) + std::string(ads::AdTypeName(metadata.type)), value);
    OnAdImpression.Invoke(metadata);
}

void AdsManager::CallEnabledAdsChanged(framework::AdTypeFlags flags) {
    Debug::Log(TarvoDebug::ADS, "Call Enabled Ads Changed to " + FlagNames(flags));
    if (ads::MediationManager* manager = Current())
        for (ads::AdType type : {ads::AdType::Banner, ads::AdType::Interstitial, ads::AdType::Rewarded})
            manager->SetEnabled(type, (flags & FlagOf(type)) != framework::AdTypeFlags::None);
    // Listeners get the same overall answer as IsAdsEnabled() without arguments, not the flags,
    // and only after the service has been switched.
    OnAdsEnabled.Invoke(framework::AdsInterop::AllowAdditionalAd());
}

void AdsManager::CallMuteSoundsChanged(bool mute) {
    Debug::Log(TarvoDebug::ADS, fmt::format("Call Mute Sounds Changed to {}", mute ? "True" : "False"));
    if (Current()) Current()->SetMuteAdSounds(mute);
}

void AdsManager::Reset() {
    State& state = Get();
    state.current.reset();
    // Waiting actions are dropped unrun; neither success nor fail is called.
    state.successOnce.clear();
    state.failOnce.clear();
    state.subscribed = false;
    GameSilence::Reset();
    for (auto* event : {&OnBannerShown, &OnBannerHidden, &OnInterstitialShown, &OnInterstitialClosed, &OnRewardedShown,
                        &OnRewardedComplete, &OnRewardedClosed})
        event->Clear();
    OnAdsEnabled.Clear();
    OnMediationManagerInitialized.Clear();
    OnAdImpression.Clear();
}
