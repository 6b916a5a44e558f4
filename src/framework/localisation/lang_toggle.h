#pragma once

#include "engine/scene/component.h"
#include "framework/localisation/language.h"

namespace framework {

/// One entry of a language list: a UI toggle on the same object that picks `lang` when switched on. Hidden when the
/// game does not offer that language.
class LangToggle : public engine::Component {
public:
    Language lang = Language::English;

    /// Switching on picks the language; switching off leaves it to the toggle switched on instead.
    void OnValueChanged(bool enabled);

private:
    void OnStart() override;
};

}  // namespace framework
