#pragma once

#include <string>

#include "framework/localisation/localised_text.h"

namespace framework {

/// A UI text bound to a table key. A key the table lacks shows `defaultValue`, which is the authored text unless set.
class LanguageTextKey : public LocalisedText {
public:
    std::string text_key;
    std::string defaultValue;  ///< taken from the shown text at the first refresh when empty

private:
    void Remember(const engine::Text& shown) override;
    std::string Lookup() const override;
};

}  // namespace framework
