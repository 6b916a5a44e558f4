/*
 * Links a slider to one float in the session data: enabling shows the stored value, moving the
 * slider stores a new one, and both rebuild the caption from the store.
 */
#include "game/hud/views/damage_settigs.h"

#include <fmt/format.h>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shell/boot/session_data_manager.h"

float DamageSettigs::Stored() { return SessionDataManager::GetFloat(DeformationStrength, _defaultValue); }

std::string DamageSettigs::Caption(float value) { return fmt::format("{} {:.2f}", NameText, value); }

void DamageSettigs::OnCreate() {
    if (engine::Slider* slider = _slider.Get()) Listen(*slider, slider->onValueChanged, &DamageSettigs::Changed);
}

void DamageSettigs::OnEnable() {
    engine::Slider* slider = _slider.Get();
    if (slider) {
        // The range is set first, so that the stored value is shown against 0..1.
        slider->minValue = 0;
        slider->maxValue = 1;
        slider->wholeNumbers = false;
        // Showing the stored value is no new choice: nothing is stored again.
        slider->SetValueWithoutNotify(Stored());
    }
    ShowText();
}

void DamageSettigs::Changed(float value) {
    SessionDataManager::SetFloat(DeformationStrength, value);
    // The caption reads the store, so the value must be written before this.
    ShowText();
}

void DamageSettigs::ShowText() {
    if (engine::Text* text = _carDamageText.Get()) text->text = Caption(Stored());
}
