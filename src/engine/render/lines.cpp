#include "engine/render/lines.h"

#include "engine/render/line_batch.h"
#include "engine/render/material.h"
#include "engine/scene/loop.h"

namespace engine {

LineBatch& LineBatch::Current() {
    static LineBatch batch;
    return batch;
}

static Vec4 LinearColour(Vec4 srgb) {
    return {SrgbToLinear(srgb.x), SrgbToLinear(srgb.y), SrgbToLinear(srgb.z), srgb.w};
}

namespace Lines {

namespace {
/// A frame's lines stay until the next frame begins, so that a picture taken between frames shows them too; they go
/// then whether or not anything drew them (a game run without a window collects them too), and with a new game.
void ClearEachFrame() {
    static const bool registered = [] {
        Loop::AddSystem(Loop::Phase::FrameBegin, "lines.clear", [] { Clear(); });
        Loop::AddSystem(Loop::Phase::Reset, "lines.clear", [] { Clear(); });
        return true;
    }();
    (void)registered;
}
}  // namespace

void Add(Vec3 from, Vec3 to, Vec4 colour, bool onTop) {
    ClearEachFrame();
    LineBatch& batch = LineBatch::Current();
    auto& list = onTop ? batch.linesOnTop : batch.lines;
    Vec4 linear = LinearColour(colour);
    list.push_back({from, linear});
    list.push_back({to, linear});
}

void Marker(Vec3 at, float size, Vec4 colour, bool onTop) {
    ClearEachFrame();
    LineBatch& batch = LineBatch::Current();
    (onTop ? batch.markersOnTop : batch.markers).push_back({at, size, LinearColour(colour)});
}

int Count() {
    const LineBatch& batch = LineBatch::Current();
    return int((batch.lines.size() + batch.linesOnTop.size()) / 2 + batch.markers.size() + batch.markersOnTop.size());
}

void Clear() {
    LineBatch& batch = LineBatch::Current();
    batch.lines.clear();
    batch.linesOnTop.clear();
    batch.markers.clear();
    batch.markersOnTop.clear();
}

}  // namespace Lines

}  // namespace engine
