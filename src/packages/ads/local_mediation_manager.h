#pragma once

#include <memory>
#include <optional>

#include "packages/ads/local_ads_settings.h"
#include "packages/ads/mediation_manager.h"

namespace ads {

/// The banner strip of the local service: loaded only when the settings give it fill.
class LocalBannerView : public BannerView {
public:
    explicit LocalBannerView(const LocalAdsSettings& settings) : settings_(settings) {}
    bool IsLoaded() const override { return settings_.banner_fill; }
    BannerSize Size() const override { return BannerSize::Standard; }
    BannerPosition Position() const override { return position_; }
    void SetPosition(BannerPosition position) override { position_ = position; }
    engine::Vec2 SizeInPixels() const override;
    void SetActive(bool active) override;
    bool Active() const override { return active_; }

private:
    const LocalAdsSettings& settings_;
    BannerPosition position_ = BannerPosition::BottomCenter;
    bool active_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  ///< its posted callbacks run only while it is there
};

/// The ads service of this machine: its ads are plain cards the game draws, nothing is fetched. A rewarded card
/// completes after its seconds on screen; the player may close a card earlier. Time moves only through `Advance`,
/// so the card runs on real time whatever the game's time scale.
class LocalMediationManager : public MediationManager {
public:
    explicit LocalMediationManager(LocalAdsSettings settings);

    bool IsEnabled(AdType type) const override;
    void SetEnabled(AdType type, bool enabled) override;
    bool IsReady(AdType type) const override;
    void Show(AdType type) override;
    BannerView& Banner() override { return banner_; }
    void RestartInterstitialInterval() override { sinceInterstitial_ = 0; }
    double InterstitialInterval() const override { return settings_.interstitial_interval; }
    void SetInterstitialInterval(double seconds) override { settings_.interstitial_interval = seconds; }
    void SetMuteAdSounds(bool mute) override { muteAdSounds_ = mute; }

    /// Moves the card on screen on by `seconds` of real time.
    void Advance(double seconds);
    /// The player closes the card on screen.
    void Close();
    /// The card on screen cannot be shown after all.
    void Fail(const std::string& error);

    /// The card on screen, if any.
    std::optional<AdType> Showing() const { return showing_; }
    /// Seconds the card has been on screen.
    double ShowingSeconds() const { return onScreen_; }
    bool RewardEarned() const { return rewardEarned_; }
    bool MuteAdSounds() const { return muteAdSounds_; }
    const LocalAdsSettings& Settings() const { return settings_; }

private:
    static int Bit(AdType type) { return 1 << static_cast<int>(type); }
    void End();

    LocalAdsSettings settings_;
    LocalBannerView banner_;
    int enabled_ = Bit(AdType::Banner) | Bit(AdType::Interstitial) | Bit(AdType::Rewarded);
    std::optional<AdType> showing_;
    double onScreen_ = 0;
    double sinceInterstitial_;
    bool rewardEarned_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  ///< its posted callbacks run only while it is there
    bool muteAdSounds_ = false;
};

}  // namespace ads
