#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"

namespace engine {

/// The UI's one text widget: shaped with fallback fonts, with <b>, <i>, <color=#rrggbb[aa]> and <size=n> tags,
/// alignment, wrapping, best fit between two sizes, and an ellipsis when it still does not fit.
class Text : public Graphic {
public:
    enum class Align { Start, Center, End };  ///< Start is left (or top), End right (or bottom)

    std::string text;
    FontFamily family = FontFamily::Interface;
    FontStyle style = FontStyle::Regular;
    float fontSize = 32;  ///< canvas units
    Align horizontal = Align::Start;
    Align vertical = Align::Center;
    bool wrap = true;
    bool richText = true;
    bool bestFit = false;
    float minSize = 12, maxSize = 48;  ///< canvas units, with best fit
    bool ellipsis = true;              ///< end with "…" when the text does not fit
    float lineSpacing = 1;

    Text() { raycastTarget = false; }

    /// A glyph where the last layout put it.
    struct Placed {
        ShapedGlyph glyph;
        Vec2 pen{0};  ///< pixels, relative to the rectangle's bottom-left corner
        float pixelSize = 0;
        Vec4 color{1};
        uint32_t character = 0;  ///< byte offset in the displayed (tag-free) text
    };
    struct Layout {
        std::string plain;  ///< the text without tags
        std::vector<Placed> glyphs;
        float pixelSize = 0;  ///< the size chosen, in pixels
        Vec2 size{0};         ///< of the laid-out text, pixels
        bool fits = true;
        float lineHeight = 0;
    };
    /// Lays the text out in its rectangle now (cached until something changes).
    const Layout& CurrentLayout();
    /// Width and height the text wants at `fontSize` without wrapping, in canvas units.
    Vec2 PreferredSize();

    void Fill(UiPainter& painter, const Rect& area) override;

private:
    /// What the cached layout was made from: a new layout is made only when one of these changes.
    struct Inputs {
        std::string text;
        FontFamily family;
        FontStyle style;
        float fontSize;
        Align horizontal, vertical;
        bool wrap, richText, bestFit, ellipsis;
        float minSize, maxSize, lineSpacing;
        Vec2 box;
        float scale;
        Vec4 color;
        unsigned fontRevision;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs();
    std::optional<Inputs> cached_;
    std::string preferredKey_;
    Layout layout_;
    Vec2 preferred_{0};
};

}  // namespace engine
