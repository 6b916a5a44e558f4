#include "content/screens/menu/cjk_font_fallback_content.h"

#include <memory>

#include "engine/scene/resources.h"
#include "game/shell/localisation/cjk_font_fallback_set.h"
#include "game/shell/localisation/cjk_font_fallbacks.h"

namespace content::menu {

namespace {
constexpr const char* kCjkRegular = "opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "opentype/noto/NotoSansCJK-Bold.ttc";

/// One interface face's list while CJK is on: the CJK collection comes straight after Inter, so that punctuation
/// and digits Inter lacks inside CJK text take the face of the characters around them, not Noto Sans.
CjkFontFallbackSet::Entry Interface(engine::FontStyle style, const char* inter, const char* noto, bool bold) {
    return {.family = engine::FontFamily::Interface,
            .style = style,
            .Fallbacks = {
                inter, bold ? kCjkBold : kCjkRegular, noto,
                bold ? "truetype/noto/NotoSansArabic-Bold.ttf" : "truetype/noto/NotoSansArabic-Regular.ttf",
                bold ? "truetype/noto/NotoSansDevanagari-Bold.ttf" : "truetype/noto/NotoSansDevanagari-Regular.ttf"}};
}
}  // namespace

void RegisterCjkFontFallbacks() {
    engine::Resources::Register<CjkFontFallbackSet>(CjkFontFallbacks::SET_RESOURCE_PATH, [] {
        auto set = std::make_shared<CjkFontFallbackSet>();
        set->Entries = {
            Interface(engine::FontStyle::Regular, "opentype/inter/Inter-Regular.otf",
                      "truetype/noto/NotoSans-Regular.ttf", false),
            Interface(engine::FontStyle::Bold, "opentype/inter/Inter-Bold.otf", "truetype/noto/NotoSans-Bold.ttf",
                      true),
            Interface(engine::FontStyle::Italic, "opentype/inter/Inter-Italic.otf", "truetype/noto/NotoSans-Italic.ttf",
                      false),
            Interface(engine::FontStyle::BoldItalic, "opentype/inter/Inter-BoldItalic.otf",
                      "truetype/noto/NotoSans-BoldItalic.ttf", true),
        };
        set->CjkFonts = {kCjkRegular, kCjkBold};
        return set;
    });
}

}  // namespace content::menu
