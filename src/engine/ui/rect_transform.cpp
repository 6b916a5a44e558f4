/*
 * Turns anchors, pivot and offsets into an area: Stretch and Pin only set the fields, and Place
 * works out the rectangle from them for PlaceAt to store.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

void RectTransform::Stretch(Vec4 inset) {
    anchorMin = Vec2(0);
    anchorMax = Vec2(1);
    pivot = Vec2(0.5f);
    // inset: left, bottom, right, top
    sizeDelta = Vec2(-inset.x - inset.z, -inset.y - inset.w);
    // The pivot is centred, so uneven insets shift it by half their difference: left 20 and right
    // 10 move it 5 to the right.
    anchoredPosition = Vec2((inset.x - inset.z) * 0.5f, (inset.y - inset.w) * 0.5f);
}

void RectTransform::Pin(Vec2 point, Vec2 size, Vec2 offset) {
    anchorMin = anchorMax = pivot = point;
    sizeDelta = size;
    anchoredPosition = offset;
}

void RectTransform::Place(const Rect& parent, float canvasScale) {
    Vec2 parentSize = parent.Size();
    Vec2 anchorLow = parent.min + parentSize * anchorMin;
    Vec2 anchorHigh = parent.min + parentSize * anchorMax;
    Vec2 size = anchorHigh - anchorLow + sizeDelta;
    Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    PlaceAt({pivotAt - size * pivot, pivotAt - size * pivot + size}, canvasScale);
}

void RectTransform::PlaceAt(const Rect& area, float canvasScale) {
    area_ = area;
    canvasScale_ = canvasScale;
}

}  // namespace engine
