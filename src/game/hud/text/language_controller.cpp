#include "game/hud/text/language_controller.h"

#include "engine/scene/object.h"
#include "engine/storage/preferences.h"
#include "framework/localisation/lang_toggle.h"

void LanguageController::OnStart() {
    if (!langToggle) langToggle = Owner().Get<framework::LangToggle>();
}

void LanguageController::OnChangeLanguage() {
    if (framework::LangToggle* toggle = langToggle.Get())
        engine::Preferences::SetInt(_keyCurrLang, static_cast<int>(toggle->lang));
}

bool LanguageController::OnPointerClick(engine::PointerEvent&) {
    OnChangeLanguage();
    return false;  // the toggle under it takes the tap
}
