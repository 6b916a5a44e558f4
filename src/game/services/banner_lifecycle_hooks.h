#pragma once

#include "engine/scene/component.h"
#include "framework/ui/fade_callback_receiver.h"
#include "framework/ui/ordered_views_manager.h"

/// The banner's place among the ordered views. The stack holds components, so the banner lifecycle keeps this one
/// on the service container and hears through it whether a panel ranks above the banner.
class BannerOrderedView : public engine::Component, public framework::IOrderedView {
public:
    void OnVisibilityChanged(bool visible) override;

private:
    void OnDestroy() override;  ///< leaves the ordered views, as every view must before it goes
};

/// Tells the banner lifecycle when a scene transition darkens the screen and when it is fully visible again.
class BannerFadeReceiver : public framework::IFadeCallbackReceiver {
public:
    void OnScreenBeganToGetDark() override;
    void OnScreenBecameFullyVisible() override;
};
