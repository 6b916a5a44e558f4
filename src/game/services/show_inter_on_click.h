#pragma once

#include "engine/scene/component.h"
#include "game/services/interstitial_source.h"

/// A tap on its object (its button's, or any tap where it has none) asks the ad policy for an interstitial from
/// `_interstitialSource`; the policy's countdown and trigger rules decide whether one shows.
class ShowInterOnClick : public engine::Component {
public:
    InterstitialSource _interstitialSource = InterstitialSource::finish_mission;

private:
    void OnCreate() override;
    void Tapped();
};
