#include "game/services/banner_lifecycle_hooks.h"

#include "game/services/banner_lifecycle.h"

void BannerOrderedView::OnVisibilityChanged(bool visible) { BannerLifecycle::OnVisibilityChanged(visible); }

void BannerFadeReceiver::OnScreenBeganToGetDark() { BannerLifecycle::OnScreenBeganToGetDark(); }

void BannerFadeReceiver::OnScreenBecameFullyVisible() { BannerLifecycle::OnScreenBecameFullyVisible(); }
