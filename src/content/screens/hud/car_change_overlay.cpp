/*
 * Builds an inactive full-screen cover, with a dimming image behind a small panel that stacks a
 * logo above a loading caption, and hands back the two parts its caller has to drive.
 */
#include "content/screens/hud/car_change_overlay.h"

#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
constexpr int kOverHud = 40;  ///< canvas sorting order: above the HUD, below the pause menu
constexpr float kPanelWidth = 420;
constexpr float kLogoSize = 120;  ///< canvas units: the brand logo of the car that is coming
const Vec4 kDim = Linear({0.02f, 0.02f, 0.03f, 0.7f});
}  // namespace

CarChangeOverlay BuildCarChangeOverlay() {
    Object& screen = Screen("Car Change", kOverHud);
    Object& dim = NewObject("Dim", &screen);
    dim.Add<RectTransform>().Stretch();
    dim.Add<Image>().color = kDim;
    Object& panel = Panel(screen, "Loading Car");
    // The height is a fixed sum, not fitted to content: logo, one gap, a touch-target-high caption
    // and a large margin at both ends. Another row needs its height added here.
    panel.Get<RectTransform>()->Pin(
        {0.5f, 0.5f}, {kPanelWidth, kLogoSize + Space::kMedium + Space::kTouchTarget + 2 * Space::kLarge});
    Object& brand = NewObject("Brand", &panel);
    brand.Add<RectTransform>();
    brand.Add<LayoutElement>().preferredSize = Vec2(kLogoSize);
    Image& logo = brand.Add<Image>();
    logo.preserveAspect = true;
    logo.raycastTarget = false;
    Text& label = Label(panel, menu::Text("loading"), Type::kHeading);
    label.horizontal = Text::Align::Center;
    screen.SetActive(false);
    // Both members are references into the scene, so they are valid only while the screen object
    // exists.
    return {screen, logo};
}

}  // namespace content
