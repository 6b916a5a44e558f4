/*
 * Builds the minimap as a framed panel with a clipped window, the map's picture inside it and the
 * player's arrow above. The picture and the arrow are handed to the minimap controller, and the
 * logic for the other cars' marks gets that controller along with the picture. Marks are made from
 * one shared template, tinted from the bots' health colours.
 */
#include "content/screens/hud/minimap_view.h"

#include "content/bots/bot_health_colours.h"
#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "game/arena/hud/entity_marks_logic.h"
#include "game/hud/minimap/mini_map_controller.h"
#include "game/hud/minimap/minimap_arrow.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
// Canvas units on the 1920 x 1080 reference.
constexpr float kEdge = 48;            ///< the HUD's distance from the screen's edges
constexpr float kSurvivalHeight = 88;  ///< the survival meter above it
constexpr float kSize = 300;
constexpr float kFrame = 8;  ///< the panel's rim around the picture
constexpr float kArrowSize = 44;
constexpr float kMarkSize = 30;

/// A bot's mark: an arrow like the player's, smaller, tinted by its health.
const engine::Template& Mark() {
    // Built on the first call and kept for the rest of the program, because the marks logic holds
    // its address.
    static const engine::Template mark{"hud/minimap mark", [](Object& root) {
                                           root.name = "mark";
                                           root.Add<RectTransform>().sizeDelta = Vec2(kMarkSize);
                                           Image& image = root.Add<Image>();
                                           image.raycastTarget = false;
                                           root.Add<minimapArrow>();
                                           root.Add<EntityView>([&](EntityView& view) { view._image = image; });
                                       }};
    return mark;
}
}  // namespace

engine::Object& BuildMinimap(Object& screen) {
    Object& view = Panel(screen, "MinimapView", false);
    RectTransform& box = *view.Get<RectTransform>();
    // Anchor and pivot are both the top left corner, so the position is the gap to the screen's
    // edges: 48 across, and down past the 48 margin, the 88 of the survival meter and a medium
    // space.
    box.anchorMin = box.anchorMax = box.pivot = Vec2(0, 1);
    box.sizeDelta = Vec2(kSize);
    box.anchoredPosition = {kEdge, -kEdge - kSurvivalHeight - Space::kMedium};
    // A tap pauses: the HUD's root wires it.
    view.Add<engine::Button>().targetGraphic = view.Get<Image>();

    Object& mask = NewObject("Mask", &view);
    // The rim leaves a window of 300 - 2 x 8 = 284 units, and what the picture has outside it is
    // clipped.
    mask.Add<RectTransform>().Stretch(Vec4(kFrame));
    mask.Add<RectMask>();
    mask.Add<Image>().raycastTarget = false;  // the land beyond the picture's edge
    Object& picture = NewObject("Map", &mask);
    picture.Add<RectTransform>().sizeDelta = Vec2(kSize);
    Image& face = picture.Add<Image>();
    face.raycastTarget = false;

    // A child of the panel and not of the picture, so the arrow stays in place when the picture
    // moves and is not clipped by the mask.
    Object& arrow = NewObject("Arrow", &view);
    arrow.Add<RectTransform>().sizeDelta = Vec2(kArrowSize);
    arrow.Add<Image>().raycastTarget = false;
    arrow.Add<minimapArrow>();

    miniMapController& minimap = view.Add<miniMapController>([&](miniMapController& controller) {
        controller._minimapParent = mask;
        controller.minimap = picture;
        controller.arrow = arrow;
    });
    // Comes after the controller, which it refers to. The marks are parented to the picture, so
    // they move with the map and are cut off at the window's edge.
    view.Add<EntityMarksLogic>([&](EntityMarksLogic& marks) {
        marks._entitiesParent = picture;
        marks._entityViewPrefab = &Mark();
        marks._miniMapController = minimap;
        marks._healthColorSo = BotHealthColours();
    });
    return view;
}

}  // namespace content
