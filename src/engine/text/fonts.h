#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class Texture;

/// Which face of a family a piece of text asks for.
enum class FontStyle : uint8_t { Regular, Bold, Italic, BoldItalic };

/// A family: the faces tried in order for every character, the first that has it wins.
enum class FontFamily : uint8_t { Interface, Icons };

/// One glyph placed by shaping, in pixels at the size asked for, x growing to the right along the baseline.
struct ShapedGlyph {
    int face = -1;       ///< index into the loaded faces; -1 when no face could be loaded at all
    uint32_t glyph = 0;  ///< glyph index in that face; 0 is the face's "missing" box
    Vec2 offset{0};      ///< from the pen position
    float advance = 0;
    uint32_t cluster = 0;  ///< byte offset of the character in the shaped text
};

/// A shaped piece of text in one direction.
struct ShapedRun {
    std::vector<ShapedGlyph> glyphs;  ///< in visual order, left to right
    float width = 0;
    bool rightToLeft = false;
};

/// Where a glyph's distance field sits in the atlas.
struct AtlasGlyph {
    bool valid = false;
    Vec4 uv{0};       ///< u0, v0, u1, v1
    Vec2 bearing{0};  ///< from the pen to the bitmap's bottom-left corner, in atlas pixels
    Vec2 size{0};     ///< bitmap size, in atlas pixels
};

/// The game's fonts, found by path under the system's font folder, shaped with HarfBuzz and drawn from one atlas of
/// signed-distance-field glyphs so that text stays sharp at any size.
namespace Fonts {
inline constexpr float kAtlasEmPixels = 48;  ///< the em size glyph fields are rendered at
inline constexpr int kFieldSpread = 6;       ///< atlas pixels of distance on each side of an edge

/// Shapes `text` (UTF-8) at `pixelSize`, falling back face by face for characters the first face lacks.
ShapedRun Shape(std::string_view text, FontFamily family, FontStyle style, float pixelSize);
/// The atlas place of a glyph, rendering it on first use.
AtlasGlyph Glyph(int face, uint32_t glyph);
/// The atlas texture (linear alpha distance field).
const std::shared_ptr<Texture>& Atlas();
/// Ascender, descender (negative) and line height of the family's first face, in pixels at `pixelSize`.
struct Metrics {
    float ascender = 0, descender = 0, lineHeight = 0;
};
Metrics LineMetrics(FontFamily family, float pixelSize);
/// The file a face was loaded from, for messages and tests.
std::string FaceFile(int face);
/// True when the text's paragraph reads right to left (its first strong character is Arabic or Hebrew).
bool ParagraphIsRightToLeft(std::string_view text);

/// Replaces the file list of a family (the game swaps fallbacks for a language; tests prove a missing font is
/// survived); `{}` restores the built-in list. Laid-out text shapes again afterwards.
void OverrideFamily(FontFamily family, FontStyle style, std::vector<std::string> files);
/// The files a family's style tries now, in order ("file.ttc#2" names a face of a collection).
std::vector<std::string> FamilyFiles(FontFamily family, FontStyle style);
/// Counts changes of the file lists, so that laid-out text knows when to shape again.
unsigned Revision();
/// Closes every open face that no family lists any more, which gives back its memory, and clears the atlas when it
/// did (glyphs are drawn again on demand). Returns how many faces closed.
int CloseUnlistedFaces();
/// How many faces are open now.
int OpenFaceCount();
}  // namespace Fonts

/// Decodes one UTF-8 character at `at`, advancing it; invalid bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& at);
void AppendUtf8(std::string& text, char32_t character);

}  // namespace engine
