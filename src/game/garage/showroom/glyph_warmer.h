#pragma once

#include <cstdint>
#include <deque>
#include <utility>

#include "engine/scene/component.h"

namespace engine {
class Object;
}

/// Draws the glyphs of a hidden panel's texts into the font atlas ahead of time, a few a frame while the player
/// drives, so that opening the panel later does not stall one frame on rendering a whole alphabet at once. It waits
/// while nothing draws.
class GlyphWarmer : public engine::Component {
public:
    /// Glyphs drawn in one frame: each new one costs a few milliseconds.
    static constexpr int kGlyphsPerFrame = 2;

    /// Queues every glyph that the texts under `root` (active or not) shape to.
    void Queue(engine::Object& root);
    int Waiting() const { return static_cast<int>(queue_.size()); }

private:
    void OnFrame() override;

    std::deque<std::pair<int, uint32_t>> queue_;  ///< face and glyph
};
