#pragma once

// Small UI helpers that screens put on their elements: each does one thing to its own object or the ones it names.

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Image;
class Object;
class PolyLine;
class RectTransform;
class Texture;
}  // namespace engine

/// Keeps a layout's holder switched on exactly while one of its direct children is, so that an empty group takes no
/// room. It sits outside the holder: a switched-off object runs no steps.
class LayoutParentActiveByChildren : public engine::Component {
public:
    engine::Ref<engine::Object> _parentToToggle;

private:
    void OnLateFrame() override;
};

/// Draws a straight line between two elements: the line's two points follow their local positions every frame.
class uiLinePoses : public engine::Component {
public:
    engine::Ref<engine::PolyLine> rend;
    engine::Ref<engine::Object> tr1, tr2;

private:
    void OnFrame() override;
};

/// Sizes a picture to its own proportions: either its longer side to `_scaleToSize`, or as large as fits in
/// `_maxSizeX` by `_maxSizeY`. With `_fitBy` set it fits itself into that rectangle on its first frame.
class FitImageNativeSize : public engine::Component {
public:
    float _scaleToSize = 85;  ///< canvas units of the longer side
    bool _useMinMax = false;  ///< fit into the box below instead
    float _maxSizeY = 85;     ///< canvas units
    float _maxSizeX = 85;
    engine::Ref<engine::RectTransform> _fitBy;
    engine::Ref<engine::Image> _image;  ///< this object's own when not set
    engine::Ref<engine::RectTransform> _rectTransform;

    /// Sets the picture to its texture's size in pixels, scaled as the fields say against a box of maxX by maxY.
    void Fit(float maxX, float maxY);

private:
    void OnStart() override;
};

/// Shows one picture drawn at random from `loadImages` when it is made.
class RandomImage : public engine::Component {
public:
    engine::Ref<engine::Image> img;
    std::vector<std::shared_ptr<engine::Texture>> loadImages;

private:
    void OnCreate() override;
};

/// Keeps its object through every scene change.
class dontDestroyOnLoad : public engine::Component {
private:
    void OnCreate() override;
};
