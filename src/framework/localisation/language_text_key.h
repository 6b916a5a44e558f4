#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "framework/localisation/language.h"

namespace framework {

/// A UI text bound to a table key: it shows the key's text in the current language, and takes it again whenever the
/// language changes and whenever a table arrives, so an open screen follows a language change at once. A key the
/// table lacks shows `defaultValue`, which is the authored text unless set.
class LanguageTextKey : public engine::Component {
public:
    std::string text_key;
    std::string defaultValue;        ///< taken from the shown text at the first refresh when empty
    engine::Ref<engine::Text> text;  ///< the text on this object when not set

    void Refresh(Language anyLang = Language::None);

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace framework
