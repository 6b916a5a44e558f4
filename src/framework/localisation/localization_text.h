#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/record.h"
#include "framework/localisation/language.h"
#include "framework/localisation/text_format.h"

namespace framework {

/// One display text and its key.
struct LocalTextData {
    std::string key;
    std::string text;
    void Fields(engine::Record& r) {
        r("key", key);
        r("text", text);
    }
};

/// Every display text of one language, in file order.
struct LocalizationText {
    static constexpr std::string_view empty = "####";  ///< what a missing key reads as

    Language loaded_lang = Language::None;  ///< set by the manager after loading; not part of the file
    std::vector<LocalTextData> data;

    /// The text of the first entry with exactly this key, even an empty one. A missing key gives `defValue`, or
    /// "####" with an error logged when `defValue` is empty.
    std::string Get(std::string_view key, std::string_view defValue) const;

    /// Reads a table written in `format`; `langKey` names the column of a CSV table ("English").
    static std::optional<LocalizationText> TryParse(std::string_view content, TextFormat format,
                                                    std::string_view langKey);
    void Fields(engine::Record& r) { r("data", data); }
};

}  // namespace framework
