#pragma once

#include <string>

#include "framework/localisation/localised_text.h"

namespace framework {

/// The fixed keys a `LanguageText` can show; the key looked up is the member's name.
enum class AliasNames : int { play_btn = 0 };

/// A UI text bound to one of the fixed keys; a key the table lacks shows the missing-text mark.
class LanguageText : public LocalisedText {
public:
    AliasNames alias = AliasNames::play_btn;

private:
    std::string Lookup() const override;
};

}  // namespace framework
