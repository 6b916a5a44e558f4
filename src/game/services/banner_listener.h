#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "packages/ads/ad_types.h"

/// A scene object that keeps clear of the banner strip: it hears the banner's size in pixels and the screen anchor
/// it hangs from whenever the banner shows, hides or ads are switched on or off. A hidden banner reads as size zero
/// hanging from the bottom centre.
class BannerListener : public engine::Component {
public:
    /// The screen point a banner at `position` hangs from, as fractions of the screen (origin bottom left).
    static engine::Vec2 Anchor(ads::BannerPosition position);

protected:
    virtual void BannerUpdated(engine::Vec2 sizeInPixels, engine::Vec2 anchor) {}

    void OnCreate() override;

    void OnEnable() override;

private:
    void Update();
    void AdsEnabled(bool) { Update(); }
};
