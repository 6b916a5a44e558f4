#pragma once

#include "engine/scene/component.h"

/// Keeps the game silent while the app is in the background, and for a moment of game time after an interstitial,
/// so that the game's sound does not burst in as the ad's card leaves. While any fullscreen ad is up the ads manager
/// silences the game itself.
class SoundAutoMuterComponent : public engine::Component {
public:
    float unmuteDelay = 0.5f;  ///< seconds of game time after an interstitial closes

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnAppPause(bool paused) override;

    void InterstitialShown();
    void InterstitialClosed();
};
