#pragma once

/// Why the whole game falls silent. Several reasons can hold at once, and it sounds again only when none does.
namespace GameSilence {

enum class Reason : int {
    FullscreenAd = 0,       ///< an ad covers the screen
    AppPaused = 1,          ///< the app is in the background
    AfterInterstitial = 2,  ///< an interstitial has just closed
};

void Set(Reason reason, bool holds);
bool Holds(Reason reason);
/// No reason holds and the game sounds; for a restart and tests.
void Reset();

}  // namespace GameSilence
