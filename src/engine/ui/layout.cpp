/*
 * Measures and places the children of a layout group in a row, a column or a grid.
 * Layout::Preferred finds the size an element wants and recurses through nested groups by way of
 * LayoutGroup::Preferred, while Arrange hands out the final rectangles. Both take their children
 * from LaidOutChildren, so they agree on which ones count. Index 0 of a vector is x and 1 is y; y
 * grows upward, so columns and grids are filled downward from the top.
 */
#include "engine/ui/layout.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr int kMostColumns = 1000;

/// How many steps of `step` fit in `room`: at least one, and never a cast of a value no int holds.
int FittingCount(float room, float step) {
    // The negated tests also send NaN to 1.
    if (!(step > 0) || !(room > 0)) return 1;
    return static_cast<int>(std::clamp(std::floor(room / step), 1.0f, static_cast<float>(kMostColumns)));
}

std::vector<Object*> LaidOutChildren(Object& parent) {
    std::vector<Object*> children;
    for (Object* child : parent.Children()) {
        // A child skipped here takes neither room nor a gap.
        if (!child->ActiveInHierarchy() || !child->Get<RectTransform>()) continue;
        if (LayoutElement* element = child->Get<LayoutElement>(); element && element->ignoreLayout) continue;
        children.push_back(child);
    }
    return children;
}

}  // namespace

namespace Layout {

// An enabled group outranks an enabled text, and either replaces the rectangle's own size. A
// LayoutElement then overrides each axis it sets, and the minimum comes last so that it wins: a
// text of 120 by 30 with preferredSize (-1, 50) and minSize (150, 0) gives 150 by 50.
Vec2 Preferred(Object& element) {
    Vec2 size = element.Get<RectTransform>() ? element.Get<RectTransform>()->sizeDelta : Vec2(0);
    if (LayoutGroup* group = element.Get<LayoutGroup>(); group && group->Enabled()) {
        size = group->Preferred();
    } else if (Text* text = element.Get<Text>(); text && text->Enabled()) {
        size = text->PreferredSize();
    }
    if (LayoutElement* set = element.Get<LayoutElement>()) {
        // Negative means unset; zero is a real request.
        if (set->preferredSize.x >= 0) size.x = set->preferredSize.x;
        if (set->preferredSize.y >= 0) size.y = set->preferredSize.y;
    }
    return glm::max(size, Minimum(element));
}

Vec2 Minimum(Object& element) {
    LayoutElement* set = element.Get<LayoutElement>();
    return set ? glm::max(set->minSize, Vec2(0)) : Vec2(0);
}

Vec2 Flexible(Object& element) {
    LayoutElement* set = element.Get<LayoutElement>();
    return set ? glm::max(set->flexible, Vec2(0)) : Vec2(0);
}

}  // namespace Layout

Vec2 LayoutGroup::Preferred() {
    std::vector<Object*> children = LaidOutChildren(Owner());
    Vec2 pad(padding.x + padding.z, padding.y + padding.w);
    if (axis == Axis::Grid) {
        int count = static_cast<int>(children.size());
        // Without a fixed column count the grid asks for a single row.
        int across = columns > 0 ? columns : std::max(1, count);
        // Rounds up, so 7 children in 3 columns need 3 rows.
        int rows = count > 0 ? (count + across - 1) / across : 0;
        // Unused columns ask for no width; an empty grid still asks for one cell's width, but no
        // height.
        across = std::min(across, std::max(count, 1));
        return pad + Vec2(across * cellSize.x + std::max(0, across - 1) * gridSpacing.x,
                          rows * cellSize.y + std::max(0, rows - 1) * gridSpacing.y);
    }
    int along = axis == Axis::Horizontal ? 0 : 1;
    Vec2 total(0);
    for (Object* child : children) {
        Vec2 wanted = Layout::Preferred(*child);
        total[along] += wanted[along];
        // Sizes add up along the axis and the largest counts across it: 100 by 40 and 60 by 70 in
        // a row with spacing 10 want 170 by 70 before padding.
        total[1 - along] = std::max(total[1 - along], wanted[1 - along]);
    }
    if (!children.empty()) total[along] += spacing * static_cast<float>(children.size() - 1);
    return total + pad;
}

void LayoutGroup::Arrange() {
    RectTransform& own = Box();
    Rect area = own.Area();
    float scale = own.CanvasScale();
    Rect inner{area.min + Vec2(padding.x, padding.y), area.max - Vec2(padding.z, padding.w)};
    std::vector<Object*> children = LaidOutChildren(Owner());
    if (children.empty()) return;
    Vec2 room = inner.Size();

    if (axis == Axis::Grid) {
        // A row of n cells has n - 1 gaps, so one gap is added to the room: cells of 100 with
        // spacing 10 in a width of 320 give 330 / 110, three columns.
        int across = columns > 0 ? columns : FittingCount(room.x + gridSpacing.x, cellSize.x + gridSpacing.x);
        int rows = (static_cast<int>(children.size()) + across - 1) / across;
        int usedAcross = std::min(across, static_cast<int>(children.size()));
        Vec2 block(usedAcross * cellSize.x + (usedAcross - 1) * gridSpacing.x,
                   rows * cellSize.y + (rows - 1) * gridSpacing.y);
        // The block's top-left corner. Alignment (0, 1) puts it at the inner area's top left, and
        // 0.5 centres it.
        Vec2 start(inner.min.x + (room.x - block.x) * childAlignment.x,
                   inner.max.y - (room.y - block.y) * (1 - childAlignment.y));
        for (size_t i = 0; i < children.size(); ++i) {
            int column = static_cast<int>(i) % across, row = static_cast<int>(i) / across;
            Vec2 low(start.x + column * (cellSize.x + gridSpacing.x),
                     start.y - (row + 1) * cellSize.y - row * gridSpacing.y);
            children[i]->Get<RectTransform>()->PlaceAt({low, low + cellSize}, scale);
        }
        return;
    }

    int along = axis == Axis::Horizontal ? 0 : 1, across = 1 - along;
    bool control[2] = {controlWidth, controlHeight};
    bool expand[2] = {expandWidth, expandHeight};
    std::vector<Vec2> sizes;
    float used = spacing * static_cast<float>(children.size() - 1), flexibleTotal = 0;
    for (Object* child : children) {
        Vec2 size = child->Get<RectTransform>()->sizeDelta;
        Vec2 wanted = Layout::Preferred(*child);
        for (int k = 0; k < 2; ++k)
            if (control[k]) size[k] = wanted[k];
        // Filling the cross axis replaces even a controlled size.
        if (expand[across]) size[across] = room[across];
        sizes.push_back(size);
        used += size[along];
        float flexible = Layout::Flexible(*child)[along];
        // Expanding gives each child a weight of at least 1. The sharing loop below must apply the
        // same rule, or the shares would not add up to the spare room.
        flexibleTotal += expand[along] ? std::max(flexible, 1.0f) : flexible;
    }
    float spare = room[along] - used;
    if (spare > 0 && flexibleTotal > 0) {
        for (size_t i = 0; i < children.size(); ++i) {
            float flexible = Layout::Flexible(*children[i])[along];
            if (expand[along]) flexible = std::max(flexible, 1.0f);
            // With 100 to spare and weights 1 and 3, the children gain 25 and 75.
            sizes[i][along] += spare * flexible / flexibleTotal;
        }
        // All the room is handed out, so alignment has nothing left to shift.
        spare = 0;
    }
    // Children that overflow start at the leading edge and run past the far one, since negative
    // spare counts as zero. For a column, alignment 1 means the top, hence the inversion.
    float offset = std::max(0.0f, spare) * (along == 0 ? childAlignment.x : 1 - childAlignment.y);
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 size = sizes[i];
        Vec2 low;
        if (along == 0) {
            low.x = inner.min.x + offset;
            low.y = inner.min.y + (room.y - size.y) * childAlignment.y;
        } else {
            // `offset` is the distance already used from the top, so the child's height comes off
            // as well to reach its lower edge.
            low.y = inner.max.y - offset - size.y;
            low.x = inner.min.x + (room.x - size.x) * childAlignment.x;
        }
        children[i]->Get<RectTransform>()->PlaceAt({low, low + size}, scale);
        offset += size[along] + spacing;
    }
}

}  // namespace engine
