/*
 * Turns a tile's tap into one action, chosen by its flags: calls on the showroom or the
 * OnClickDecal event.
 */
#include "game/garage/paint/select_decal_click.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/garage/showroom/showcase_stats.h"

// Each call overwrites clickSprite, with null too when the tile has no child or the child has no
// Image.
std::shared_ptr<engine::Texture> selectDecalClick::getDecalImage() {
    engine::Object& tile = Owner();
    engine::Image* picture = tile.ChildCount() > 0 ? tile.Child(0).Get<engine::Image>() : nullptr;
    clickSprite = picture ? picture->texture : nullptr;
    return clickSprite;
}

void selectDecalClick::clickN() {
    showcaseStats* showroom = showcaseStats::instance.Get();
    if (customizeClick) {
        if (!showroom || !Owner().Parent()) return;
        // The slot is chosen first and then opened for painting; the index is the parent's, not
        // this object's own.
        showroom->clickSlot(Owner().Parent()->SiblingIndex());
        showroom->clickOpenPreCustomizationSlot();
    } else if (slotClick) {
        if (showroom) showroom->clickSlot(Owner().SiblingIndex());
    } else if (decalClick) {
        int index = Owner().SiblingIndex();
        engine::Log::Info("N {}", index);
        OnClickDecal(getDecalImage(), index);
    } else if (gameplaySelect) {
        if (showroom) showroom->selectCar(n);
    } else if (plusClick) {
        if (showroom) showroom->clickOpenPreCustomization();
    }
}
