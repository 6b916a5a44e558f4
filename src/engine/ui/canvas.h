#pragma once

#include "engine/math/vector.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

/// The root of a piece of screen UI. It scales with the screen against a reference resolution, so a layout made for
/// one screen fits every other; canvases draw in order of `sortingOrder`, later ones on top.
class Canvas : public UiBehaviour {
public:
    /// ScaleWithScreenSize blends width and height by `matchWidthOrHeight`; Expand keeps the whole reference area on
    /// screen, gaining room along the longer side.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};  ///< pixels the layout was made for
    float matchWidthOrHeight = 0.5f;       ///< 0 follows the screen's width, 1 its height, between blends them
    float constantScale = 1;               ///< ConstantPixelSize: canvas units per pixel
    int sortingOrder = 0;

    /// Pixels per canvas unit on a screen of this size.
    float ScaleFor(Vec2 screenSize) const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Multiplies the alpha of everything under it and can make it unclickable.
class CanvasGroup : public UiBehaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Clips everything under it to its rectangle, for drawing and for pointers alike.
class RectMask : public UiBehaviour {};

}  // namespace engine
