#include "framework/localisation/lang_toggle.h"

#include "engine/scene/object.h"
#include "engine/ui/toggle.h"
#include "framework/localisation/languages.h"

namespace framework {

void LangToggle::OnStart() {
    if (!Languages::IsAvailable(lang)) {
        Owner().SetActive(false);
        return;
    }
    engine::Toggle* toggle = Owner().Get<engine::Toggle>();
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(lang == Languages::GetLanguage());
    toggle->onValueChanged.Add(this, &LangToggle::OnValueChanged);
}

void LangToggle::OnValueChanged(bool enabled) {
    if (enabled) Languages::SetLanguage(lang);
}

}  // namespace framework
