#pragma once

#include "engine/math/vector.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

/// Sizes a layout group gives an element in place of what its content would ask for. Negative means "not set".
class LayoutElement : public UiBehaviour {
public:
    Vec2 minSize{-1};
    Vec2 preferredSize{-1};
    Vec2 flexible{-1};  ///< share of the space left over; 0 or unset takes none
    bool ignoreLayout = false;
};

/// Arranges its active children in a row, a column or a grid, from the top left.
class LayoutGroup : public UiBehaviour {
public:
    enum class Axis { Horizontal, Vertical, Grid };

    Axis axis = Axis::Vertical;
    Vec4 padding{0};  ///< left, bottom, right, top
    float spacing = 0;
    Vec2 gridSpacing{0};
    Vec2 cellSize{100};         ///< Grid
    int columns = 0;            ///< Grid: 0 fits as many as the width allows
    Vec2 childAlignment{0, 1};  ///< where the children gather in spare room: (0, 1) is the top left
    bool controlWidth = true, controlHeight = true;  ///< Row / column: children take their preferred size
    bool expandWidth = false, expandHeight = false;  ///< Row / column: children share the spare room

    /// Places the children inside this element's area (called by the layout pass).
    void Arrange();
    /// What the children ask for, padding included, in canvas units.
    Vec2 Preferred();
};

/// Makes an element as large as its content asks for, along the axes set.
class ContentSizeFitter : public UiBehaviour {
public:
    bool fitWidth = false;
    bool fitHeight = true;
};

namespace Layout {
/// What an element asks for: its LayoutElement, its layout group, its text, or its current size.
Vec2 Preferred(Object& element);
Vec2 Minimum(Object& element);
Vec2 Flexible(Object& element);
}  // namespace Layout

}  // namespace engine
