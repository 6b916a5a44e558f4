/*
 * Places HUD labels over world points. Follow first tests whether the point lies ahead of the
 * camera and sets the label's scale by that, then turns the projected pixel position into a 0 to 1
 * share and, through AnchoredPosition, into an offset from the HUD's middle.
 */
#include "game/hud/world/world_label.h"

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace {
constexpr float kShortest = 1e-5f;  ///< m: a camera this close to the point sees it from nowhere
}

namespace worldLabel {

engine::Vec2 AnchoredPosition(engine::Vec2 viewport, engine::Vec2 size) {
    // On a 1920 by 1080 HUD, viewport (0.75, 0.5) gives (480, 0).
    return {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
}

bool Follow(engine::RectTransform& label, engine::Vec3 at, const engine::Camera& view,
            const engine::RectTransform* hud) {
    const engine::Vec3 toPoint = at - view.Owner().Position();
    // Normalizing a zero-length vector would give NaN; the zero direction makes the dot product 0,
    // which counts as not faced.
    const engine::Vec3 dir = glm::length(toPoint) > kShortest ? glm::normalize(toPoint) : engine::Vec3(0);
    const bool faced = glm::dot(dir, view.Owner().Forward()) > 0;
    label.Owner().SetLocalScale(faced ? engine::Vec3(1) : engine::Vec3(0));
    if (!faced) return false;
    const engine::Vec3 seen = view.WorldToScreenPoint(at);
    // Faced but without a positive depth, the label keeps its former position.
    if (!(seen.z > 0)) return true;
    // The lower bound of 1 prevents a division by zero while the picture has no size.
    const engine::Vec2 viewport = engine::Vec2(seen) / glm::max(view.PictureSize(), engine::Vec2(1));
    const engine::Vec2 size = hud ? hud->Area().Size() : engine::Vec2(0);
    label.anchoredPosition = AnchoredPosition(viewport, size);
    return true;
}

}  // namespace worldLabel
