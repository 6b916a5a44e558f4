/*
 * Turns UTF-8 text into positioned glyphs and renders those glyphs, on first use, into one shared
 * atlas texture. Shape cuts the text wherever the font face has to change, lets HarfBuzz lay out
 * each piece and joins the pieces; the face number and glyph index it returns are what Glyph takes
 * to draw with FreeType and find atlas room. Both work on one lazily built Library with no
 * locking, so calls must not overlap between threads. Face numbers index a list that never
 * shrinks, which keeps numbers held by older text meaningful. Changing a file list or closing
 * faces raises the revision, and text laid out before that must be shaped again.
 */
#include "engine/text/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb-ot.h>
#include <hb.h>

#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

// Needs `at` below text.size(), since the lead byte is read unchecked. Each call moves `at`
// forward by at least one byte, so decoding loops end on any input.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
    constexpr char32_t kReplacement = 0xFFFD;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
        // A broken or cut-off sequence costs one byte, not its announced length, so a good
        // character right after it is still decoded.
        ++at;
        return kReplacement;
    }
    // The mask strips the length marker from the lead byte. For E2 82 AC the length is 3 and the
    // mask 0x0F, leaving 2; adding six bits per following byte gives 0x82 and then 0x20AC.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(at + static_cast<size_t>(i));
        if ((next >> 6) != 0x2) {
            ++at;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    at += static_cast<size_t>(length);
    return value;
}

// The inverse of DecodeUtf8: six bits go to each trailing byte and the rest to the lead byte.
// 0x20AC is below 0x10000, so it becomes E2 82 AC.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace Fonts {

namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/";
constexpr int kAtlasSize = 2048;  ///< pixels on a side: room for the interface's glyphs in every script we ship
constexpr int kAtlasPadding = 1;  ///< empty pixels between glyphs, so filtering never bleeds

/// A file and, for collections, the face inside it ("file.ttc#2").
using FaceName = std::string;

// The outer index is the number of a FontStyle, so the rows must stay in the order Regular, Bold,
// Italic, BoldItalic. Within a row the order is the fallback order. Arabic, Devanagari and CJK
// have upright files in the italic rows.
const std::array<std::vector<FaceName>, 4>& InterfaceFaces() {
    static const std::array<std::vector<FaceName>, 4> faces = {{
        {"opentype/inter/Inter-Regular.otf", "truetype/noto/NotoSans-Regular.ttf",
         "truetype/noto/NotoSansArabic-Regular.ttf", "truetype/noto/NotoSansDevanagari-Regular.ttf",
         "opentype/noto/NotoSansCJK-Regular.ttc#2"},
        {"opentype/inter/Inter-Bold.otf", "truetype/noto/NotoSans-Bold.ttf", "truetype/noto/NotoSansArabic-Bold.ttf",
         "truetype/noto/NotoSansDevanagari-Bold.ttf", "opentype/noto/NotoSansCJK-Bold.ttc#2"},
        {"opentype/inter/Inter-Italic.otf", "truetype/noto/NotoSans-Italic.ttf",
         "truetype/noto/NotoSansArabic-Regular.ttf", "truetype/noto/NotoSansDevanagari-Regular.ttf",
         "opentype/noto/NotoSansCJK-Regular.ttc#2"},
        {"opentype/inter/Inter-BoldItalic.otf", "truetype/noto/NotoSans-BoldItalic.ttf",
         "truetype/noto/NotoSansArabic-Bold.ttf", "truetype/noto/NotoSansDevanagari-Bold.ttf",
         "opentype/noto/NotoSansCJK-Bold.ttc#2"},
    }};
    return faces;
}

const std::vector<FaceName>& IconFaces() {
    static const std::vector<FaceName> faces = {"truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"};
    return faces;
}

// One font opened twice: HarfBuzz measures and shapes with it, FreeType draws it. Both must come
// from the same file and index, because glyph indices from the one are handed to the other. Both
// pointers are null once the face is closed.
struct Face {
    std::string file;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    float unitsPerEm = 1000;
};

// A horizontal strip of the atlas: `y` is its lower edge, `x` the next free column. Its height is
// fixed by the glyph that opened it.
struct Shelf {
    int y = 0, height = 0, x = 0;
};

struct Library {
    FT_Library ft = nullptr;
    std::vector<Face> faces;
    std::map<FaceName, int> byName;  ///< -1 once a name failed to load
    std::map<std::pair<int, int>, std::vector<FaceName>> overrides;
    std::set<char32_t> reportedMissing;
    // Keyed by face number and glyph index. Entries that could not be drawn are kept too, as
    // invalid.
    std::map<std::pair<int, uint32_t>, AtlasGlyph> glyphs;
    std::shared_ptr<Texture> atlas;
    std::vector<Shelf> shelves;
    bool reportedFull = false;
    unsigned revision = 0;

    Library() {
        // With `ft` null, LoadFace fails for every name and Shape falls to its
        // one-box-per-character branch, so nothing later calls into FreeType.
        if (FT_Init_FreeType(&ft) != 0) {
            Log::Error("fonts: FreeType did not start; text is drawn as boxes");
            ft = nullptr;
        } else {
            FT_Int spread = kFieldSpread;
            // Glyph renders to a bitmap before asking for the field, which goes through "bsdf";
            // "sdf" is the renderer for outlines. Giving both the same spread keeps the field's
            // range equal to kFieldSpread by either way.
            FT_Property_Set(ft, "sdf", "spread", &spread);
            FT_Property_Set(ft, "bsdf", "spread", &spread);
        }
        atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize);
        atlas->name = "glyph atlas";
        atlas->filter = Texture::Filter::Linear;
        atlas->wrap = Texture::Wrap::Clamp;
        atlas->srgb = false;
    }
};

Library& library() {
    // Allocated and not deleted, so no destructor runs at exit and other static objects may still
    // use the fonts or the atlas while they are torn down.
    static Library& lib = *new Library;
    return lib;
}

// Returns the face's number, opening it the first time. "a.ttc#2" becomes path
// "/usr/share/fonts/a.ttc" and index 2; a path starting with '/' is used as it is. The text after
// '#' must begin with a number, or std::stol throws.
int LoadFace(const FaceName& name) {
    Library& lib = library();
    if (auto found = lib.byName.find(name); found != lib.byName.end()) return found->second;
    std::string path = name;
    long index = 0;
    if (size_t hash = name.rfind('#'); hash != std::string::npos) {
        path = name.substr(0, hash);
        index = std::stol(name.substr(hash + 1));
    }
    if (!path.empty() && path[0] != '/') path = kFontFolder + path;
    // Recorded as failed before anything is tried, so each early return leaves -1 behind and later
    // lookups neither touch the disk nor log again. Success overwrites it below.
    lib.byName[name] = -1;
    if (!lib.ft || !std::filesystem::exists(path)) {
        Log::Error("fonts: cannot find the font file {}; its characters fall back to the next font", path);
        return -1;
    }
    Face face;
    face.file = path;
    if (FT_New_Face(lib.ft, path.c_str(), index, &face.ft) != 0) {
        Log::Error("fonts: cannot read the font file {}; its characters fall back to the next font", path);
        return -1;
    }
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
    face.hb = hb_font_create(hbFace);
    face.unitsPerEm = static_cast<float>(hb_face_get_upem(hbFace));
    // HarfBuzz objects are reference counted: the font keeps its face and the face its blob. These
    // calls give up just the local references, and the rest goes when the font is destroyed.
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    lib.faces.push_back(face);
    int number = static_cast<int>(lib.faces.size()) - 1;
    lib.byName[name] = number;
    return number;
}

// `face` must be the number of an open face; it is not checked here.
bool HasCharacter(int face, char32_t c) {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(library().faces[static_cast<size_t>(face)].hb, c, &glyph) != 0;
}

/// A family's faces in fallback order. Each opens only when a character reaches it, so the large CJK faces stay
/// closed while no CJK text is shown.
class FaceStack {
public:
    FaceStack(FontFamily family, FontStyle style) {
        Library& lib = library();
        auto key = std::make_pair(static_cast<int>(family), static_cast<int>(style));
        if (auto found = lib.overrides.find(key); found != lib.overrides.end())
            names_ = &found->second;
        else
            names_ = family == FontFamily::Icons ? &IconFaces() : &InterfaceFaces()[static_cast<size_t>(style)];
    }
    /// The first face that opens, or -1.
    int First() const {
        for (const FaceName& name : *names_)
            if (int face = LoadFace(name); face >= 0) return face;
        return -1;
    }
    /// The first face that has `c`, or -1.
    int With(char32_t c) const {
        for (const FaceName& name : *names_)
            if (int face = LoadFace(name); face >= 0 && HasCharacter(face, c)) return face;
        return -1;
    }

private:
    // Points into the override map or a static list, so a stack is meant to live within one call.
    // Erasing its override would leave the pointer dangling.
    const std::vector<FaceName>* names_;
};

/// Characters that take the face of their neighbours rather than choosing one of their own.
bool IsNeutral(char32_t c) {
    // Space, the zero-width joiner and non-joiner, combining marks and variation selectors. Giving
    // a mark a face of its own would cut it off from its base letter, and the two could no longer
    // be shaped together.
    return c == ' ' || c == 0x200D || c == 0x200C || (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE00 && c <= 0xFE0F);
}

int FaceFor(char32_t c, const FaceStack& stack, int first, int current) {
    // The current face is kept while it can serve, even if an earlier one in the stack also has
    // the character. This makes for fewer, longer runs, and shaping works only inside a run.
    if (current >= 0 && (IsNeutral(c) || HasCharacter(current, c))) return current;
    if (int face = stack.With(c); face >= 0) return face;
    if (library().reportedMissing.insert(c).second)
        Log::Error("fonts: no font has the character U+{:04X}; it shows as a box", static_cast<uint32_t>(c));
    // Staying with the current face avoids a needless cut; that face then shows its missing-glyph
    // box. At the start of the text there is no current face, so `first` is used, which Shape has
    // made sure is valid.
    return current >= 0 ? current : first;
}

void ShapeRange(std::string_view text, size_t begin, size_t end, int face, float pixelSize, ShapedRun& into,
                std::vector<ShapedRun>& runs) {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole text is passed along with the range, so HarfBuzz sees the neighbours across a cut,
    // which matters for joining scripts such as Arabic. It also makes the clusters byte offsets
    // into the full text, not into the run.
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                       static_cast<int>(end - begin));
    hb_buffer_guess_segment_properties(buffer);
    // This reference holds only while no face is loaded, because LoadFace may grow the vector and
    // move its elements.
    const Face& shaper = library().faces[static_cast<size_t>(face)];
    hb_shape(shaper.hb, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    // The HarfBuzz font keeps its default scale, so positions arrive in font units. At 20 pixels
    // and 1000 units per em the scale is 0.02, and an advance of 600 becomes 12 pixels.
    float scale = pixelSize / shaper.unitsPerEm;
    ShapedRun run;
    run.rightToLeft = hb_buffer_get_direction(buffer) == HB_DIRECTION_RTL;
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph glyph{.face = face,
                          .glyph = info[i].codepoint,
                          .offset = Vec2(position[i].x_offset, position[i].y_offset) * scale,
                          .advance = static_cast<float>(position[i].x_advance) * scale,
                          .cluster = info[i].cluster};
        run.glyphs.push_back(glyph);
        run.width += glyph.advance;
    }
    hb_buffer_destroy(buffer);
    runs.push_back(std::move(run));
}

}  // namespace

ShapedRun Shape(std::string_view text, FontFamily family, FontStyle style, float pixelSize) {
    ShapedRun result;
    FaceStack stack(family, style);
    int first = stack.First();
    if (first < 0) {
        // No face at all: one box per character, so the text still shows that something is there.
        for (size_t at = 0; at < text.size();) {
            size_t start = at;
            DecodeUtf8(text, at);
            result.glyphs.push_back({.face = -1, .advance = pixelSize * 0.6f, .cluster = static_cast<uint32_t>(start)});
            result.width += pixelSize * 0.6f;
        }
        return result;
    }
    std::vector<ShapedRun> runs;
    int current = -1;
    size_t runStart = 0;
    for (size_t at = 0; at < text.size();) {
        size_t start = at;
        char32_t c = DecodeUtf8(text, at);
        int face = FaceFor(c, stack, first, current);
        // A run ends where the face changes, except before the first character, when there is no
        // run yet. If a three-byte character between 'a' and 'b' needs another face that also has
        // 'b', the runs are bytes 0 to 1 and 1 to 5.
        if (face != current && current >= 0) {
            ShapeRange(text, runStart, start, current, pixelSize, result, runs);
            runStart = start;
        }
        current = face;
    }
    if (current >= 0) ShapeRange(text, runStart, text.size(), current, pixelSize, result, runs);
    // HarfBuzz already gives the glyphs inside a run in visual order, so only the order of whole
    // runs is left to settle. When every run reads right to left, the last one belongs leftmost
    // and the list is reversed. A single left-to-right run keeps the text order.
    bool allRightToLeft = !runs.empty();
    for (const ShapedRun& run : runs) allRightToLeft = allRightToLeft && run.rightToLeft;
    if (allRightToLeft) std::reverse(runs.begin(), runs.end());
    result.rightToLeft = allRightToLeft;
    for (const ShapedRun& run : runs) {
        result.glyphs.insert(result.glyphs.end(), run.glyphs.begin(), run.glyphs.end());
        result.width += run.width;
    }
    return result;
}

namespace {

/// Finds room for a w x h bitmap on a shelf of the atlas; false when the atlas is full.
bool Place(int width, int height, int& x, int& y) {
    Library& lib = library();
    // The padding is reserved to the right of and above the bitmap. A 30 x 40 glyph takes 31 x 41
    // and opens a shelf at y 0; a 20 x 30 one then lands at x 31, and one 50 high opens the next
    // shelf at y 41.
    width += kAtlasPadding;
    height += kAtlasPadding;
    for (Shelf& shelf : lib.shelves) {
        if (height <= shelf.height && shelf.x + width <= kAtlasSize) {
            x = shelf.x;
            y = shelf.y;
            shelf.x += width;
            return true;
        }
    }
    int top = lib.shelves.empty() ? 0 : lib.shelves.back().y + lib.shelves.back().height;
    if (top + height > kAtlasSize || width > kAtlasSize) return false;
    lib.shelves.push_back({.y = top, .height = height, .x = width});
    x = 0;
    y = top;
    return true;
}

}  // namespace

AtlasGlyph Glyph(int face, uint32_t glyph) {
    Library& lib = library();
    auto key = std::make_pair(face, glyph);
    if (auto found = lib.glyphs.find(key); found != lib.glyphs.end()) return found->second;
    // The entry is stored, invalid, before any work, so every early return below is remembered and
    // not retried until the cache is cleared. The reference stays good because map elements do not
    // move.
    AtlasGlyph& placed = lib.glyphs[key];
    if (face < 0 || face >= static_cast<int>(lib.faces.size())) return placed;
    FT_Face ft = lib.faces[static_cast<size_t>(face)].ft;
    if (!ft) return placed;  // closed since the text was laid out; the next layout picks a live face
    // Every glyph is drawn at one em size, whatever size the text was shaped at. Bearing and size
    // are therefore in atlas pixels and have to be scaled by the text's pixel size over
    // kAtlasEmPixels.
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(kAtlasEmPixels));
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_HINTING) != 0) return placed;
    // Must come before rendering, which turns the slot's outline into a bitmap. The entry is valid
    // with zero size, which sets it apart from a failed glyph.
    if (ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE || ft->glyph->outline.n_points == 0) {
        placed.valid = true;  // a space: nothing to draw
        return placed;
    }
    // The distance field is taken from the rasterised glyph: several times faster than from its outline, which
    // took milliseconds a letter, and the same to the eye at the atlas size.
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return placed;
    // The field reaches kFieldSpread pixels beyond the glyph on every side, so a 20 x 30 bitmap
    // grows to 32 x 42. Width and height are read after this step for that reason.
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_SDF) != 0) return placed;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    int x = 0, y = 0;
    if (!Place(width, height, x, y)) {
        if (!lib.reportedFull) Log::Error("fonts: the glyph atlas is full; new glyphs are not drawn");
        lib.reportedFull = true;
        return placed;
    }
    uint8_t* pixels = lib.atlas->Pixels();
    for (int row = 0; row < height; ++row) {
        // FreeType writes rows top-down; the texture keeps them bottom-up.
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        int targetRow = y + (height - 1 - row);
        for (int column = 0; column < width; ++column) {
            uint8_t* pixel =
                pixels + (static_cast<size_t>(targetRow) * kAtlasSize + static_cast<size_t>(x + column)) * 4;
            // The distance goes into alpha and the colour stays white.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = source[column];
        }
    }
    lib.atlas->Apply();
    float size = static_cast<float>(kAtlasSize);
    placed.valid = true;
    // The padding is left out. A glyph 32 wide at x 512 spans u from 0.25 to 0.265625.
    placed.uv = Vec4(x / size, y / size, (x + width) / size, (y + height) / size);
    // FreeType gives the top edge above the baseline; taking off the height gives the bottom edge.
    // A top of 36 with height 42 yields -6, six pixels below the baseline.
    placed.bearing = Vec2(ft->glyph->bitmap_left, ft->glyph->bitmap_top - height);
    placed.size = Vec2(width, height);
    return placed;
}

const std::shared_ptr<Texture>& Atlas() { return library().atlas; }

// Asks for the Regular style whatever style the text uses, so bold or italic words do not change
// the line height. It may open the face. With no face at all, 20 pixels gives 16, -4 and 24.
Metrics LineMetrics(FontFamily family, float pixelSize) {
    int first = FaceStack(family, FontStyle::Regular).First();
    if (first < 0) return {pixelSize * 0.8f, -pixelSize * 0.2f, pixelSize * 1.2f};
    const Face& face = library().faces[static_cast<size_t>(first)];
    hb_font_extents_t extents{};
    hb_font_get_h_extents(face.hb, &extents);
    float scale = pixelSize / face.unitsPerEm;
    Metrics metrics;
    metrics.ascender = static_cast<float>(extents.ascender) * scale;
    metrics.descender = static_cast<float>(extents.descender) * scale;
    // The descender is negative, so subtracting it adds its depth: 900, -200 and no gap make 1100
    // units, or 22 pixels at size 20 with 1000 units per em.
    metrics.lineHeight = static_cast<float>(extents.ascender - extents.descender + extents.line_gap) * scale;
    return metrics;
}

// Empty for -1 and for numbers out of range. A closed face still reports its file, since its slot
// keeps the name.
std::string FaceFile(int face) {
    if (face < 0 || face >= static_cast<int>(library().faces.size())) return {};
    return library().faces[static_cast<size_t>(face)].file;
}

bool ParagraphIsRightToLeft(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        char32_t c = DecodeUtf8(text, at);
        // Tested before the left-to-right check, whose open range from U+00C0 would otherwise
        // claim these characters too. Digits, spaces and ASCII punctuation match neither and are
        // skipped, so a number before a Hebrew word does not decide the direction.
        bool rightToLeft = (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
        if (rightToLeft) return true;
        bool strongLeftToRight = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x00C0;
        if (strongLeftToRight) return false;
    }
    return false;
}

// Nothing is opened or closed here: new files open when a character first needs them, and faces
// dropped from the list stay open until CloseUnlistedFaces. The revision rises even if the list is
// the same as before.
void OverrideFamily(FontFamily family, FontStyle style, std::vector<std::string> files) {
    auto key = std::make_pair(static_cast<int>(family), static_cast<int>(style));
    if (files.empty())
        library().overrides.erase(key);
    else
        library().overrides[key] = std::move(files);
    ++library().revision;
}

std::vector<std::string> FamilyFiles(FontFamily family, FontStyle style) {
    Library& lib = library();
    auto key = std::make_pair(static_cast<int>(family), static_cast<int>(style));
    if (auto found = lib.overrides.find(key); found != lib.overrides.end()) return found->second;
    return family == FontFamily::Icons ? IconFaces() : InterfaceFaces()[static_cast<size_t>(style)];
}

unsigned Revision() { return library().revision; }

int CloseUnlistedFaces() {
    Library& lib = library();
    std::set<FaceName> listed;
    // Each family and style must appear in these two lists. A new one left out would have its
    // faces closed while still in use.
    for (FontFamily family : {FontFamily::Interface, FontFamily::Icons})
        for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic})
            for (FaceName& name : FamilyFiles(family, style)) listed.insert(std::move(name));
    int closed = 0;
    for (auto entry = lib.byName.begin(); entry != lib.byName.end();) {
        // Failed names have no slot to close, and they keep their -1, so they are not tried again.
        if (entry->second < 0 || listed.contains(entry->first)) {
            ++entry;
            continue;
        }
        // The slot stays, empty, so that the numbers of the other faces (held by laid-out text) keep their meaning.
        Face& face = lib.faces[static_cast<size_t>(entry->second)];
        hb_font_destroy(face.hb);
        FT_Done_Face(face.ft);
        face.hb = nullptr;
        face.ft = nullptr;
        // Forgetting the name lets a later LoadFace open the file again, under a new number: with
        // faces 0 to 2, closing 1 and reopening it gives 3.
        entry = lib.byName.erase(entry);
        ++closed;
    }
    if (closed == 0) return 0;
    // Glyph entries, shelves and pixels have to be cleared together, or cached places would point
    // at areas handed to other glyphs. This also drops the glyphs of faces still open. AtlasGlyph
    // copies held by callers are stale from here on, which the raised revision signals.
    lib.glyphs.clear();
    lib.shelves.clear();
    lib.reportedFull = false;
    lib.atlas->Fill(0);
    lib.atlas->Apply();
    ++lib.revision;
    return closed;
}

// Counts live FreeType faces, as the list's size also includes the emptied slots.
int OpenFaceCount() {
    int open = 0;
    for (const Face& face : library().faces) open += face.ft ? 1 : 0;
    return open;
}

}  // namespace Fonts

}  // namespace engine
