#include "game/garage/showroom/glyph_warmer.h"

#include <set>

#include "engine/scene/object.h"
#include "engine/text/fonts.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/text.h"

namespace {
const char* const kFigures = " 0123456789'/.,";
}  // namespace

void GlyphWarmer::Queue(engine::Object& root) {
    std::set<std::pair<int, uint32_t>> seen(queue_.begin(), queue_.end());
    for (engine::Text* text : root.GetAllInChildren<engine::Text>(true)) {
        // Shaping is quick, and the atlas keys glyphs by face alone, so any size finds them all.
        // Each text's figures come too, as the sheet's change with every car shown; icons have none.
        bool words = text->family == engine::FontFamily::Interface;
        engine::ShapedRun run =
            engine::Fonts::Shape(words ? text->text + kFigures : text->text, text->family, text->style, text->fontSize);
        for (const engine::ShapedGlyph& glyph : run.glyphs)
            if (glyph.face >= 0 && seen.insert({glyph.face, glyph.glyph}).second)
                queue_.emplace_back(glyph.face, glyph.glyph);
    }
}

void GlyphWarmer::OnFrame() {
    // With nothing drawing, no panel will open soon: the glyphs are drawn when first needed instead.
    if (!engine::ScreenUiDrawn()) return;
    for (int drawn = 0; drawn < kGlyphsPerFrame && !queue_.empty(); ++drawn) {
        engine::Fonts::Glyph(queue_.front().first, queue_.front().second);
        queue_.pop_front();
    }
}
