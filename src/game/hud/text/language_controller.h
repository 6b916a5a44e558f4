#pragma once

#include <string>

#include "engine/ui/ui_behaviour.h"

namespace framework {
class LangToggle;
}

/// Remembers the language picked on a language tile: its toggle switches the language, this stores the choice. It
/// only watches taps and passes them on, so it goes before the tile's toggle on the object.
class LanguageController : public engine::UiBehaviour {
public:
    engine::Ref<framework::LangToggle> langToggle;  ///< taken from this object on the first frame when not set
    std::string _keyCurrLang = "CurrentLanguageCustom";

    /// Stores the toggle's language as a number under `_keyCurrLang`.
    void OnChangeLanguage();

private:
    void OnStart() override;
    bool OnPointerClick(engine::PointerEvent& event) override;
};
