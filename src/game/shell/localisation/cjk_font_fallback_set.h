#pragma once

#include <string>
#include <vector>

#include "engine/text/fonts.h"
#include "framework/localisation/language.h"

/// What the game's fonts fall back to while a Chinese or Japanese language is loaded: for each font the whole list
/// of faces it then tries, and which of those files are the large CJK collections that leave memory again after.
struct CjkFontFallbackSet {
    struct Entry {
        engine::FontFamily family = engine::FontFamily::Interface;
        engine::FontStyle style = engine::FontStyle::Regular;
        /// Files in order. A file listed among `CjkFonts` names a collection; the face of the loaded language's
        /// region is taken from it, so Japanese text gets Japanese letter forms and Chinese text Chinese ones.
        std::vector<std::string> Fallbacks;
    };
    std::vector<Entry> Entries;
    std::vector<std::string> CjkFonts;

    /// The face of a CJK collection drawn for `language`, "file.ttc#index".
    static std::string RegionalFace(const std::string& collection, framework::Language language);
    /// The collection file of a face name, without its "#index".
    static std::string CollectionOf(const std::string& face);
};
