#include "game/shell/localisation/cjk_font_fallback_set.h"

#include <string_view>

using framework::Language;

namespace {
/// Faces of the Noto CJK collections, in the order the collection files hold them.
constexpr int kJapaneseFace = 0;
constexpr int kSimplifiedChineseFace = 2;
constexpr int kTraditionalChineseFace = 3;
}  // namespace

std::string CjkFontFallbackSet::RegionalFace(const std::string& collection, Language language) {
    int face = language == Language::Japanese    ? kJapaneseFace
               : language == Language::Taiwanese ? kTraditionalChineseFace
                                                 : kSimplifiedChineseFace;
    return collection + "#" + std::to_string(face);
}

std::string CjkFontFallbackSet::CollectionOf(const std::string& face) { return face.substr(0, face.rfind('#')); }
