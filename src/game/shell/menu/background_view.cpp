/*
 * Shows the backgrounds whose variant matches the requested one and hides the rest; None hides
 * them all, and entries without an object are skipped.
 */
#include "game/shell/menu/background_view.h"

#include "engine/scene/object.h"

void BackgroundView::SetBackground(BackgroundVariant variant) {
    for (BackgroundData& entry : _backgrounds)
        if (engine::Object* background = entry.background.Get())
            background->SetActive(variant != BackgroundVariant::None && entry.Variant == variant);
}

void BackgroundMenuActivatorOnEnable::OnEnable() {
    if (BackgroundView* view = _backgroundView.Get()) view->SetBackground(_variant);
}
