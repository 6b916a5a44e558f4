/*
 * Keeps the last value given, so that Lookup can rebuild the whole line in whatever language is
 * current.
 */
#include "game/shell/menu/setting_value_text.h"

#include "engine/math/numbers.h"
#include "framework/localisation/localization_manager.h"

void SettingValueText::Show(float value) {
    value_ = value;
    Refresh();
}

std::string SettingValueText::Lookup() const {
    return framework::LocalizationManager::GetString(textKey) + ": " + engine::FormatFixed(value_, decimals);
}
