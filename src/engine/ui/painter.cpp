/*
 * Turns rectangles, quadrilaterals and fans into vertices, indices and draw commands on a shared
 * draw list. Every shape announces its index count to Begin, which either extends the last command
 * or opens a new one, and only then appends its data, so commands and indices stay in step. Group
 * alpha is multiplied into the copied vertices and so never splits a command.
 */
#include "engine/ui/painter.h"

namespace engine {

void UiPainter::Begin(const UiBrush& brush, uint32_t indexCount) {
    Vec4 clipBox = clipped ? Vec4(clip.min, clip.Size()) : Vec4(0);
    if (!list.commands.empty()) {
        UiDrawCommand& last = list.commands.back();
        bool same = last.texture == brush.texture && last.shade == brush.shade && last.softness == brush.softness &&
                    last.clipped == clipped && (!clipped || last.clip == clipBox) && last.material == brush.material &&
                    (!brush.material || last.rectSize == brush.rectSize);
        // The last command can grow only while its range ends at the end of the index list: one
        // starting at 12 with 6 indices needs the list to hold 18. Otherwise it would draw indices
        // that belong to something else.
        if (same && last.firstIndex + last.indexCount == list.indices.size()) {
            last.indexCount += indexCount;
            return;
        }
    }
    UiDrawCommand command;
    command.texture = brush.texture;
    command.shade = brush.shade;
    command.softness = brush.softness;
    command.firstIndex = static_cast<uint32_t>(list.indices.size());
    command.indexCount = indexCount;
    command.clipped = clipped;
    command.clip = clipBox;
    command.material = brush.material;
    command.rectSize = brush.rectSize;
    list.commands.push_back(command);
}

void UiPainter::Quad(const Rect& area, Vec4 uv, Vec4 color, const UiBrush& brush) {
    UiVertex corners[4] = {{area.min, {uv.x, uv.y}, color},
                           {{area.max.x, area.min.y}, {uv.z, uv.y}, color},
                           {area.max, {uv.z, uv.w}, color},
                           {{area.min.x, area.max.y}, {uv.x, uv.w}, color}};
    Quadrilateral(corners, brush);
}

void UiPainter::Quadrilateral(const UiVertex (&corners)[4], const UiBrush& brush) {
    // Leaving before Begin matters: a command opened here would claim six indices that are never
    // appended.
    if (clipped && (clip.Size().x <= 0 || clip.Size().y <= 0)) return;
    Begin(brush, 6);
    auto base = static_cast<uint32_t>(list.vertices.size());
    for (const UiVertex& corner : corners) {
        UiVertex vertex = corner;
        vertex.color.w *= alpha;
        list.vertices.push_back(vertex);
    }
    for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + index);
}

void UiPainter::Fan(const std::vector<UiVertex>& vertices, const UiBrush& brush) {
    if (vertices.size() < 3) return;
    if (clipped && (clip.Size().x <= 0 || clip.Size().y <= 0)) return;
    // A fan of n vertices holds n - 2 triangles, so 5 vertices announce 9 indices, exactly what
    // the loop below appends.
    Begin(brush, static_cast<uint32_t>(vertices.size() - 2) * 3);
    auto base = static_cast<uint32_t>(list.vertices.size());
    for (const UiVertex& corner : vertices) {
        UiVertex vertex = corner;
        vertex.color.w *= alpha;
        list.vertices.push_back(vertex);
    }
    for (uint32_t i = 1; i + 1 < vertices.size(); ++i) {
        list.indices.push_back(base);
        list.indices.push_back(base + i);
        list.indices.push_back(base + i + 1);
    }
}

}  // namespace engine
