/*
 * Lays out styled text and draws it as glyph quads. CurrentLayout strips the tags into plain text
 * and spans, cuts those into pieces, shapes and wraps the pieces into lines, shortens them if
 * asked, and places each glyph; the result is kept until one of its inputs changes, and Fill draws
 * from it. Spans hold offsets into the plain text, pieces point at spans and line items at pieces,
 * so those containers must stay unchanged while a layout is built. PreferredSize measures
 * separately, without wrapping, and has its own cache.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/painter.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";
constexpr float kLargestPixels = 2048;                       ///< no text is drawn larger than this
constexpr float kSmallestScale = 0.05f, kLargestScale = 20;  ///< what <size> may do to the base size

/// A size in whole pixels between 1 and the largest, whatever was asked.
int WholePixels(float pixels) {
    // Written as a negated comparison so that NaN also gives 1; 17.9 gives 17.
    if (!(pixels >= 1)) return 1;
    return static_cast<int>(std::floor(std::min(pixels, kLargestPixels)));
}
constexpr float kMissingFaceBox = 0.08f;  ///< line width of the box drawn when no font loaded, per pixel size

struct Span {
    size_t begin = 0, end = 0;  ///< in the plain text
    FontStyle style = FontStyle::Regular;
    Vec4 color{1};
    float sizeScale = 1;
};

FontStyle Combine(bool bold, bool italic) {
    return bold && italic ? FontStyle::BoldItalic
           : bold         ? FontStyle::Bold
           : italic       ? FontStyle::Italic
                          : FontStyle::Regular;
}

bool ParseColor(std::string_view value, Vec4& color) {
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return false;
    // Reads two digits as a fraction, so ff is 1. std::stoi throws when it finds no number, and
    // the catch below turns that into false with `color` unchanged.
    auto hex = [&](size_t at) { return std::stoi(std::string(value.substr(at, 2)), nullptr, 16) / 255.0f; };
    try {
        // Written in sRGB, as colours are picked; drawn in linear light.
        color =
            Vec4(SrgbToLinear(hex(1)), SrgbToLinear(hex(3)), SrgbToLinear(hex(5)), value.size() == 9 ? hex(7) : 1.0f);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

/// Splits rich text into tag-free text and styled spans; unknown or broken tags stay as written.
std::vector<Span> ParseRich(const std::string& source, bool rich, FontStyle base, Vec4 baseColor, float baseSize,
                            std::string& plain) {
    // The style inside one open tag. Each level starts as a copy of the one beneath it, so nested
    // tags inherit, and it remembers its tag name for the closing tag to match.
    struct Level {
        bool bold, italic;
        Vec4 color;
        float size;
        std::string tag;
    };
    bool baseBold = base == FontStyle::Bold || base == FontStyle::BoldItalic;
    bool baseItalic = base == FontStyle::Italic || base == FontStyle::BoldItalic;
    // The bottom level is the element's own style and is never popped. Its colour is white because
    // open() multiplies the base colour in.
    std::vector<Level> stack{{baseBold, baseItalic, Vec4(1), 1, ""}};
    std::vector<Span> spans;
    auto open = [&](size_t at) {
        const Level& top = stack.back();
        spans.push_back({at, at, Combine(top.bold, top.italic), top.color * baseColor, top.size});
    };
    open(0);
    for (size_t at = 0; at < source.size();) {
        if (rich && source[at] == '<') {
            size_t close = source.find('>', at);
            if (close != std::string::npos) {
                std::string tag = source.substr(at + 1, close - at - 1);
                bool closing = !tag.empty() && tag[0] == '/';
                // A value follows "=" or a blank: <color=#ffb200> and <color #FFB200> are one tag.
                size_t split = closing ? std::string::npos : tag.find_first_of("= ");
                std::string name = closing ? tag.substr(1) : tag.substr(0, split);
                std::string value = split != std::string::npos ? tag.substr(split + 1) : "";
                value.erase(0, value.find_first_not_of(' '));
                value.erase(value.find_last_not_of(' ') + 1);
                Level next = stack.back();
                next.tag = name;
                bool known = true;
                if (closing) {
                    // Only the innermost open tag can be closed: closing a b while an i is still
                    // open inside it leaves the closing tag as text.
                    known = stack.size() > 1 && stack.back().tag == name;
                    if (known) stack.pop_back();
                } else if (name == "b") {
                    next.bold = true;
                } else if (name == "i") {
                    next.italic = true;
                } else if (name == "color" && ParseColor(value, next.color)) {
                } else if (name == "size" && !value.empty()) {
                    try {
                        // The value is in the units of the font size: 48 on a base of 24 doubles
                        // it.
                        next.size = baseSize > 0
                                        ? std::clamp(std::stof(value) / baseSize, kSmallestScale, kLargestScale)
                                        : 1.0f;
                    } catch (const std::exception&) {
                        known = false;
                    }
                } else {
                    known = false;
                }
                if (known) {
                    if (!closing) stack.push_back(next);
                    spans.back().end = plain.size();
                    open(plain.size());
                    at = close + 1;
                    continue;
                }
            }
        }
        // An unaccepted tag arrives here too: just its opening bracket is copied, and the scan
        // goes on with the next byte, so a valid tag further on is still found.
        plain += source[at++];
    }
    spans.back().end = plain.size();
    std::erase_if(spans, [](const Span& span) { return span.begin == span.end; });
    return spans;
}

bool IsIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

/// A word, a space or a line break: the pieces lines are filled with.
struct Piece {
    enum class Kind { Word, Space, Break } kind = Kind::Word;
    size_t begin = 0, end = 0;
    const Span* span = nullptr;
    bool breakBefore = false;  ///< a line may start with this piece
};

// Cuts the spans into pieces: each space, line break and ideograph stands alone, while other
// characters join the word before them. A style change inside a word starts a new piece that may
// not begin a line, so a half-bold word is not torn apart.
std::vector<Piece> SplitPieces(const std::string& plain, const std::vector<Span>& spans) {
    std::vector<Piece> pieces;
    bool afterSpace = true;
    for (const Span& span : spans) {
        for (size_t at = span.begin; at < span.end;) {
            size_t start = at;
            char32_t c = DecodeUtf8(plain, at);
            Piece::Kind kind = c == '\n' ? Piece::Kind::Break : c == ' ' ? Piece::Kind::Space : Piece::Kind::Word;
            bool ideograph = IsIdeograph(c);
            bool extend = kind == Piece::Kind::Word && !pieces.empty() && pieces.back().kind == Piece::Kind::Word &&
                          pieces.back().span == &span && !ideograph && !afterSpace;
            if (extend) {
                pieces.back().end = at;
            } else {
                pieces.push_back({kind, start, at, &span, afterSpace || ideograph});
            }
            // Set after an ideograph too, so the character after it starts a piece of its own and
            // may begin a line.
            afterSpace = kind != Piece::Kind::Word || ideograph;
        }
    }
    return pieces;
}

struct LineItem {
    const Piece* piece;
    ShapedRun run;
    float pixelSize;
};

/// Puts a line's pieces in the order they are seen: words of the other direction than the paragraph's are read as
/// one group, so an English name in an Arabic sentence (or the reverse) keeps its own word order.
void VisualOrder(std::vector<LineItem>& line, bool rightToLeft) {
    auto opposite = [&](const LineItem& item) {
        return item.piece->kind == Piece::Kind::Word && !item.run.glyphs.empty() && item.run.rightToLeft != rightToLeft;
    };
    // Reversing the whole line also turns around words of the other direction; the groups below
    // are turned back. With lower case read left to right, A B x y C becomes C y x B A and then C
    // x y B A.
    if (rightToLeft) std::reverse(line.begin(), line.end());
    for (size_t start = 0; start < line.size();) {
        if (!opposite(line[start])) {
            ++start;
            continue;
        }
        // A group runs over opposite words and the spaces between them.
        size_t end = start + 1, lastWord = start;
        for (; end < line.size(); ++end) {
            if (opposite(line[end]))
                lastWord = end;
            else if (line[end].piece->kind != Piece::Kind::Space)
                break;
        }
        std::reverse(line.begin() + static_cast<ptrdiff_t>(start), line.begin() + static_cast<ptrdiff_t>(lastWord) + 1);
        start = lastWord + 1;
    }
}

}  // namespace

const Text::Layout& Text::CurrentLayout() {
    RectTransform& rect = Box();
    Rect area = rect.ScreenArea();
    float scale = rect.CanvasScale();
    // Everything the layout depends on must be listed, or a change to it would show the old
    // glyphs. Only the area's size counts, so moving the element keeps the layout; `color` is here
    // because it is baked into the glyphs, while `tint` is applied in Fill.
    Inputs inputs{text,     family,  style,   fontSize,    horizontal,  vertical, wrap,  richText,         bestFit,
                  ellipsis, minSize, maxSize, lineSpacing, area.Size(), scale,    color, Fonts::Revision()};
    if (cached_ && *cached_ == inputs) return layout_;
    cached_ = inputs;

    Layout made;
    std::vector<Span> spans = ParseRich(text, richText, style, color, fontSize, made.plain);
    std::vector<Piece> pieces = SplitPieces(made.plain, spans);
    bool rightToLeft = Fonts::ParagraphIsRightToLeft(made.plain);
    Vec2 box = area.Size();

    // Lays the pieces out at one size; returns the lines and whether they fit the rectangle.
    auto attempt = [&](float pixelSize, std::vector<std::vector<LineItem>>& lines, std::vector<float>& heights) {
        // Starts over with one empty line, since best fit calls this several times; empty text
        // therefore still has the height of a line.
        lines.assign(1, {});
        heights.clear();
        float lineWidth = 0, widest = 0;
        bool fits = true;
        for (const Piece& piece : pieces) {
            if (piece.kind == Piece::Kind::Break) {
                lines.emplace_back();
                lineWidth = 0;
                continue;
            }
            float size = pixelSize * piece.span->sizeScale;
            std::string_view part(made.plain.data() + piece.begin, piece.end - piece.begin);
            LineItem item{&piece, Fonts::Shape(part, family, piece.span->style, size), size};
            // Shaping counts clusters from the start of the part; this makes them offsets into the
            // whole plain text.
            for (ShapedGlyph& glyph : item.run.glyphs) glyph.cluster += static_cast<uint32_t>(piece.begin);
            // A word may wrap only where a piece may begin a line; glued pieces wrap with the word before them.
            if (wrap && piece.kind == Piece::Kind::Word && piece.breakBefore && lineWidth > 0 &&
                lineWidth + item.run.width > box.x) {
                // Reached when, say, a word of 30 follows 80 on a line of 100. Spaces before the
                // wrap are dropped so they do not push aligned text aside. A word too wide for an
                // empty line stays on it, because the check asks for a lineWidth above 0.
                while (!lines.back().empty() && lines.back().back().piece->kind == Piece::Kind::Space)
                    lines.back().pop_back();
                lines.emplace_back();
                lineWidth = 0;
            }
            // Lines after the first do not start with spaces, whether they came from wrapping or
            // from a line break.
            if (piece.kind == Piece::Kind::Space && lines.back().empty() && lines.size() > 1) continue;
            lineWidth += item.run.width;
            widest = std::max(widest, lineWidth);
            lines.back().push_back(std::move(item));
        }
        float total = 0;
        for (auto& line : lines) {
            float largest = pixelSize;
            for (auto& item : line) largest = std::max(largest, item.pixelSize);
            heights.push_back(Fonts::LineMetrics(family, largest).lineHeight * lineSpacing);
            total += heights.back();
        }
        // Half a pixel of slack absorbs rounding in the summed widths and heights.
        if (widest > box.x + 0.5f || total > box.y + 0.5f) fits = false;
        return fits;
    };

    std::vector<std::vector<LineItem>> lines;
    std::vector<float> heights;
    float chosen = std::isnan(fontSize * scale) ? 0.0f : std::clamp(fontSize * scale, 0.0f, kLargestPixels);
    if (bestFit) {
        // The largest whole pixel size between the two limits that fits.
        int low = WholePixels(minSize * scale);
        int high = std::max(low, WholePixels(maxSize * scale));
        while (low < high) {
            // Rounds up so the range always shrinks: between 10 and 11 it tries 11, whereas 10
            // would set low to 10 again without end. If nothing fits, the lower limit remains.
            int middle = (low + high + 1) / 2;
            if (attempt(static_cast<float>(middle), lines, heights))
                low = middle;
            else
                high = middle - 1;
        }
        chosen = static_cast<float>(low);
    }
    // Runs once more because the search may have ended on a size that failed, leaving its lines
    // behind.
    made.fits = attempt(chosen, lines, heights);
    made.pixelSize = chosen;

    if (!made.fits && ellipsis) {
        // Keep the lines that fit, and end the last of them with an ellipsis that fits too.
        float used = 0;
        size_t keep = 0;
        while (keep < lines.size() && used + heights[keep] <= box.y + 0.5f) used += heights[keep++];
        keep = std::max<size_t>(keep, 1);
        // Compared before the resize, which would hide that lines were dropped.
        bool cut = keep < lines.size();
        lines.resize(keep);
        heights.resize(keep);
        auto& last = lines.back();
        auto width = [&] {
            float sum = 0;
            for (auto& item : last) sum += item.run.width;
            return sum;
        };
        const Span* span = last.empty() ? (spans.empty() ? nullptr : &spans.back()) : last.back().piece->span;
        // Static because the line item keeps a pointer to it. It has no span, so the dots take the
        // element's own colour.
        static const Piece ellipsisPiece{Piece::Kind::Word};
        ShapedRun dots = Fonts::Shape(kEllipsis, family, span ? span->style : style, chosen);
        if (cut || width() > box.x + 0.5f) {
            while (!last.empty() && width() + dots.width > box.x) {
                LineItem& tail = last.back();
                // Words lose one glyph at a time, with the run's width kept in step; spaces and
                // words down to one glyph go whole.
                if (tail.run.glyphs.size() > 1 && tail.piece->kind == Piece::Kind::Word) {
                    tail.run.width -= tail.run.glyphs.back().advance;
                    tail.run.glyphs.pop_back();
                } else {
                    last.pop_back();
                }
            }
            while (!last.empty() && last.back().piece->kind == Piece::Kind::Space) last.pop_back();
            for (ShapedGlyph& glyph : dots.glyphs) glyph.cluster = static_cast<uint32_t>(made.plain.size());
            last.push_back({&ellipsisPiece, dots, chosen});
        }
        made.fits = true;
    }

    // Place the lines: alignment per line, the block aligned vertically in the rectangle.
    float total = 0;
    for (float height : heights) total += height;
    Fonts::Metrics metrics = Fonts::LineMetrics(family, chosen);
    // The vertical axis points up from the box's bottom edge. With a box of 100 and lines
    // totalling 40, the block's top is at 100, 70 or 40.
    float top = vertical == Align::Start ? box.y : vertical == Align::Center ? (box.y + total) * 0.5f : total;
    float y = top;
    float widest = 0;
    for (size_t index = 0; index < lines.size(); ++index) {
        auto& line = lines[index];
        float lineWidth = 0;
        for (auto& item : line) lineWidth += item.run.width;
        widest = std::max(widest, lineWidth);
        Align along = horizontal;
        // Start means where reading starts, which is the right edge in a right-to-left paragraph.
        if (rightToLeft && along != Align::Center) along = along == Align::Start ? Align::End : Align::Start;
        float x = along == Align::Start ? 0 : along == Align::Center ? (box.x - lineWidth) * 0.5f : box.x - lineWidth;
        float content = metrics.ascender - metrics.descender;
        // Centres the glyph height in the line: 30 high with ascender 18 and descender -6 leaves 6
        // spare, 3 of it above, so the baseline is y - 21.
        float baseline = y - (heights[index] - content) * 0.5f - metrics.ascender;
        // Reordering waits until here because wrapping and the ellipsis work on the pieces in
        // reading order.
        VisualOrder(line, rightToLeft);
        for (auto& item : line) {
            for (const ShapedGlyph& glyph : item.run.glyphs) {
                made.glyphs.push_back({glyph, Vec2(x, baseline) + glyph.offset, item.pixelSize,
                                       item.piece->span ? item.piece->span->color : color, glyph.cluster});
                x += glyph.advance;
            }
        }
        y -= heights[index];
    }
    made.size = Vec2(widest, total);
    made.lineHeight = metrics.lineHeight * lineSpacing;
    layout_ = std::move(made);
    return layout_;
}

Vec2 Text::PreferredSize() {
    // Colour, box and wrapping are left out because they do not affect this size.
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}", text, int(family), int(style), fontSize, richText,
                                  lineSpacing, Fonts::Revision());
    if (key == preferredKey_) return preferred_;
    preferredKey_ = key;
    std::string plain;
    std::vector<Span> spans = ParseRich(text, richText, style, color, fontSize, plain);
    float widest = 0, width = 0;
    int lineCount = 1;
    for (const Span& span : spans) {
        std::string_view part(plain.data() + span.begin, span.end - span.begin);
        size_t start = 0;
        // Runs one step past the end so that the text after the last line break is measured too.
        // The width carries over from span to span, since a tag does not end a line.
        for (size_t at = 0; at <= part.size(); ++at) {
            if (at == part.size() || part[at] == '\n') {
                width +=
                    Fonts::Shape(part.substr(start, at - start), family, span.style, fontSize * span.sizeScale).width;
                if (at < part.size()) {
                    widest = std::max(widest, width);
                    width = 0;
                    ++lineCount;
                }
                start = at + 1;
            }
        }
    }
    widest = std::max(widest, width);
    // Rounded up so that a box of this width does not wrap the last word over a fraction: 120.2
    // gives 121.
    preferred_ = {std::ceil(widest), Fonts::LineMetrics(family, fontSize).lineHeight * lineSpacing * lineCount};
    return preferred_;
}

void Text::Fill(UiPainter& painter, const Rect& area) {
    const Layout& laid = CurrentLayout();
    const std::shared_ptr<Texture>& atlas = Fonts::Atlas();
    for (const Placed& placed : laid.glyphs) {
        // Multiplying here lets a fading tint change the colour each frame without a new layout.
        Vec4 drawColor = placed.color * tint;
        if (placed.glyph.face < 0) {
            // No font at all: a hollow box per character, so the player sees that text is missing.
            float line = std::max(1.0f, placed.pixelSize * kMissingFaceBox);
            Vec2 low = area.min + placed.pen + Vec2(line, 0);
            // With pixel size 50 the line is 4 wide, so an advance of 30 gives a box 22 wide and
            // 35 high, clear of its neighbours.
            Vec2 high = low + Vec2(placed.glyph.advance - 2 * line, placed.pixelSize * 0.7f);
            painter.Quad({low, {high.x, low.y + line}}, {0, 0, 1, 1}, drawColor);
            painter.Quad({{low.x, high.y - line}, high}, {0, 0, 1, 1}, drawColor);
            painter.Quad({low, {low.x + line, high.y}}, {0, 0, 1, 1}, drawColor);
            painter.Quad({{high.x - line, low.y}, high}, {0, 0, 1, 1}, drawColor);
            continue;
        }
        AtlasGlyph glyph = Fonts::Glyph(placed.glyph.face, placed.glyph.glyph);
        if (!glyph.valid || glyph.size.x <= 0) continue;
        float scale = placed.pixelSize / Fonts::kAtlasEmPixels;
        Vec2 low = area.min + placed.pen + glyph.bearing * scale;
        // Half a screen pixel in distance-field units (the field spans 2 x spread atlas pixels from 0 to 1), so the
        // edge fades over one pixel on either side of it.
        float softness = 0.5f / (scale * 2 * Fonts::kFieldSpread);
        // Glyphs of one size share a softness, so the painter can merge them into one command; a
        // change of size starts another.
        painter.Quad({low, low + glyph.size * scale}, glyph.uv, drawColor,
                     {.texture = atlas, .shade = UiShade::DistanceField, .softness = softness});
    }
}

}  // namespace engine
