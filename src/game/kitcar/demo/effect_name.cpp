/*
 * Projects the object's position to the screen in the late frame and puts the label there.
 */
#include "game/kitcar/demo/effect_name.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

void EffectName::OnLateFrame() {
    engine::Camera* camera = engine::Camera::Main();
    engine::RectTransform* label = nameLable.Get();
    if (!camera || !label) return;
    const engine::Vec3 point = camera->WorldToScreenPoint(Owner().Position());
    // A point behind the camera also projects to a screen position, so the label is hidden unless
    // depth is positive.
    label->Owner().SetActive(point.z > 0);
    // With both anchors at the parent's (0, 0) corner, the position counts from there.
    label->anchorMin = label->anchorMax = {0, 0};
    label->anchoredPosition = {point.x, point.y};
}
