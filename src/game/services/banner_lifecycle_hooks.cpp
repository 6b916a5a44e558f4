/*
 * Hands the ordered views' answers and the two fade signals to BannerLifecycle's private static
 * handlers, which these classes reach as its friends.
 */
#include "game/services/banner_lifecycle_hooks.h"

#include "game/services/banner_lifecycle.h"

void BannerOrderedView::OnVisibilityChanged(bool visible) { BannerLifecycle::OnVisibilityChanged(visible); }

void BannerOrderedView::OnDestroy() { framework::OrderedViewsManager::RemoveView(*this); }

void BannerFadeReceiver::OnScreenBeganToGetDark() { BannerLifecycle::OnScreenBeganToGetDark(); }

void BannerFadeReceiver::OnScreenBecameFullyVisible() { BannerLifecycle::OnScreenBecameFullyVisible(); }
