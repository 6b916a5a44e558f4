/*
 * On creation this hooks one click source, the object's button where it has one and its pointer
 * events otherwise, and both paths end in the same request to the ad manager.
 */
#include "game/services/show_inter_on_click.h"

#include "engine/scene/object.h"
#include "engine/ui/selectable.h"
#include "game/services/game_ad_manager.h"

void ShowInterOnClick::OnCreate() {
    if (engine::Button* button = Owner().Get<engine::Button>()) {
        button->onClick.Add(this, &ShowInterOnClick::Tapped);
        return;
    }
    engine::PointerEvents* taps = Owner().Get<engine::PointerEvents>();
    // Adds the component itself, so an object set up with neither a button nor pointer events
    // still answers taps.
    if (!taps) taps = &Owner().Add<engine::PointerEvents>();
    taps->onClick.Add(this, [this](const engine::PointerEvent&) { Tapped(); });
}

void ShowInterOnClick::Tapped() {
    if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowInterstitial(_interstitialSource);
}
