/*
 * Stands in for an ad network with timed cards. Show puts one fullscreen card up, Advance counts
 * its time and takes it down through Close, and Fail takes it down with an error. The optional
 * showing_ is the state they share: while it is set, IsReady refuses every type, so two cards
 * never overlap.
 */
#include "packages/ads/local_mediation_manager.h"

#include <limits>
#include <memory>

#include "engine/core/main_thread.h"

namespace ads {

namespace {
constexpr int kNoFillCode = 3;
constexpr const char* kNoFill = "No fill";

// Callbacks arrive after the call that caused them, as a remote service's would; none arrives once the service
// that was to answer is gone (a stopped service's banner must not report an impression to the next one).
template <class Callback, class... Args>
void Later(const std::shared_ptr<const bool>& alive, const Callback& callback, Args... args) {
    std::weak_ptr<const bool> answering = alive;
    if (callback)
        engine::MainThread::Post([answering, callback, args...] {
            if (!answering.expired()) callback(args...);
        });
}
}  // namespace

engine::Vec2 LocalBannerView::SizeInPixels() const { return {settings_.banner_width, settings_.banner_height}; }

void LocalBannerView::SetActive(bool active) {
    // Setting the same state again reports nothing; only a change from inactive to active posts an
    // impression or a failure.
    if (active == active_) return;
    active_ = active;
    if (!active) return;
    if (IsLoaded())
        Later(alive_, onImpression, AdMetadata{AdType::Banner, settings_.network, ""});
    else
        Later(alive_, onFailed, kNoFillCode, std::string(kNoFill));
}

// The banner keeps a reference to settings_, so settings_ must stay declared before banner_. The
// infinite start value makes the first interstitial ready whatever the interval.
LocalMediationManager::LocalMediationManager(LocalAdsSettings settings)
    : settings_(std::move(settings)), banner_(settings_), sinceInterstitial_(std::numeric_limits<double>::infinity()) {}

bool LocalMediationManager::IsEnabled(AdType type) const { return (enabled_ & Bit(type)) != 0; }

void LocalMediationManager::SetEnabled(AdType type, bool enabled) {
    enabled_ = enabled ? enabled_ | Bit(type) : enabled_ & ~Bit(type);
}

bool LocalMediationManager::IsReady(AdType type) const {
    if (!IsEnabled(type) || showing_) return false;
    switch (type) {
        case AdType::Interstitial:
            // With an interval of 30, the next interstitial is ready once 30 seconds have been
            // advanced since the last one closed; time under a card is not counted.
            return settings_.interstitial_fill && sinceInterstitial_ >= settings_.interstitial_interval;
        case AdType::Rewarded:
            return settings_.rewarded_fill;
        case AdType::Banner:
            return banner_.IsLoaded();
        case AdType::AppOpen:
            return false;
    }
    return false;
}

void LocalMediationManager::Show(AdType type) {
    // A banner can be ready yet is no fullscreen card, so it is refused here like a type without
    // fill.
    if (!IsReady(type) || (type != AdType::Interstitial && type != AdType::Rewarded)) {
        Later(alive_, onFailedToShow, type, std::string(kNoFill));
        return;
    }
    showing_ = type;
    onScreen_ = 0;
    // Cleared here and not in End, so RewardEarned still answers for the last card after it has
    // closed.
    rewardEarned_ = false;
    Later(alive_, onImpression, AdMetadata{type, settings_.network, "", settings_.impression_revenue});
}

void LocalMediationManager::Advance(double seconds) {
    if (!showing_) {
        sinceInterstitial_ += seconds;
        return;
    }
    onScreen_ += seconds;
    if (*showing_ == AdType::Rewarded) {
        if (!rewardEarned_ && onScreen_ >= settings_.rewarded_seconds) {
            // Set before the callback runs, so the reward is reported once per card.
            rewardEarned_ = true;
            if (onRewardCompleted) onRewardCompleted();
        }
        // With 3 and 1 seconds the reward comes at 3 and the close at 4; a single step of 5
        // seconds does both, in that order.
        if (rewardEarned_ && onScreen_ >= settings_.rewarded_seconds + settings_.reward_close_seconds) Close();
    } else if (onScreen_ >= settings_.interstitial_seconds) {
        Close();
    }
}

void LocalMediationManager::Close() {
    if (!showing_) return;
    AdType type = *showing_;
    // The type is copied first because End clears it. End comes before the callback, so a handler
    // may already show the next card.
    End();
    if (type == AdType::Interstitial) sinceInterstitial_ = 0;
    if (onClosed) onClosed(type);
}

void LocalMediationManager::Fail(const std::string& error) {
    if (!showing_) return;
    AdType type = *showing_;
    End();
    if (onFailedToShow) onFailedToShow(type, error);
}

void LocalMediationManager::End() {
    showing_.reset();
    onScreen_ = 0;
}

}  // namespace ads
