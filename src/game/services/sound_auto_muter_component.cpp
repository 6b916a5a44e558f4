/*
 * Turns two ad events and the app's pause into two separate reasons for silence, so that ending
 * one does not end the other. An interstitial sets its reason at once, and its close starts a
 * named timer that clears it.
 */
#include "game/services/sound_auto_muter_component.h"

#include "game/services/ads_manager.h"
#include "game/services/game_silence.h"

namespace {
constexpr const char* kUnmute = "unmute";
}

void SoundAutoMuterComponent::OnCreate() {
    Listen(AdsManager::OnInterstitialShown, &SoundAutoMuterComponent::InterstitialShown);
    Listen(AdsManager::OnInterstitialClosed, &SoundAutoMuterComponent::InterstitialClosed);
}

// Cancelling the timer drops the pending release of the interstitial's reason, so both reasons are
// cleared by hand; otherwise the game could stay mute after this component is off.
void SoundAutoMuterComponent::OnDisable() {
    Cancel(kUnmute);
    GameSilence::Set(GameSilence::Reason::AfterInterstitial, false);
    GameSilence::Set(GameSilence::Reason::AppPaused, false);
}

void SoundAutoMuterComponent::OnAppPause(bool paused) { GameSilence::Set(GameSilence::Reason::AppPaused, paused); }

void SoundAutoMuterComponent::InterstitialShown() {
    // A timer left from an earlier ad would otherwise lift the silence while this one is still up.
    Cancel(kUnmute);
    GameSilence::Set(GameSilence::Reason::AfterInterstitial, true);
}

// A refused interstitial is closed without having been shown, and leaves the sound alone.
void SoundAutoMuterComponent::InterstitialClosed() {
    if (!GameSilence::Holds(GameSilence::Reason::AfterInterstitial)) return;
    Cancel(kUnmute);
    // With the default delay, an ad closed at 10.0 s of game time gives the sound back at 10.5 s.
    After(kUnmute, unmuteDelay, [] { GameSilence::Set(GameSilence::Reason::AfterInterstitial, false); });
}
