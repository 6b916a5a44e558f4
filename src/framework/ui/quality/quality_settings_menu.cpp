/*
 * Drives a quality picker whose shown level, targetLevel, runs ahead of the level in use. SetLevel
 * updates the bar, name and stored preference together, while QualityLevels changes only at
 * creation and in OnDisable. Each OnEnable starts again from the level in use.
 */
#include "framework/ui/quality/quality_settings_menu.h"

#include <algorithm>

#include "engine/storage/preferences.h"
#include "framework/core/next_frame_call.h"
#include "framework/localisation/localization_manager.h"

namespace framework {

namespace {
// Tells the arrows' handlers apart from other actions on the same handlers.
constexpr int kIncreaseKey = 1, kDecreaseKey = 2;
}  // namespace

void QualitySettingsMenu::OnCreate() {
    Listen(LocalizationStorage::OnTextLoaded, &QualitySettingsMenu::Retranslate);
    int current = QualityLevels::Current();
    int stored = QualityLevels::Stored(current);
    // Done before OnEnable reads the current level, so the first showing starts from the stored
    // choice.
    if (stored != current) QualityLevels::Set(stored, false);
    levelCount = QualityLevels::Count() - 1;
    if (PointerClickHandler* increase = increaseLevel.Get())
        increase->click.Add(this, &kIncreaseKey, [this](const engine::PointerEvent& event) { IncreaseLevel(event); });
    if (PointerClickHandler* decrease = decreaseLevel.Get())
        decrease->click.Add(this, &kDecreaseKey, [this](const engine::PointerEvent& event) { DecreseLevel(event); });
}

void QualitySettingsMenu::OnEnable() { SetLevel(QualityLevels::Current()); }

// With targetLevel 5 and only three levels left, index 2 is applied.
void QualitySettingsMenu::OnDisable() {
    // Levels defined anew while the window was open may be fewer.
    QualityLevels::Set(std::min(targetLevel, QualityLevels::Count() - 1));
}

void QualitySettingsMenu::SetLevel(int level) {
    targetLevel = level;
    // With a single level there is nothing to step between: the bar stands full.
    float filled = levelCount > 0 ? static_cast<float>(level) / static_cast<float>(levelCount) : 1.0f;
    // With levelCount 5, level 2 puts the anchor at 0.4, so the bar covers 40% of its parent's
    // width.
    if (engine::RectTransform* bar = fillProgress.Get()) bar->anchorMax = {filled, 1};
    ShowName();
    engine::Preferences::SetInt(settingLevelPref, level);
    NextFrameCall::SavePrefs();
}

void QualitySettingsMenu::IncreaseLevel(const engine::PointerEvent&) {
    // levelCount is the last index, not the number of levels, so stepping up from one below it is
    // still allowed.
    if (targetLevel < levelCount) SetLevel(targetLevel + 1);
}

void QualitySettingsMenu::DecreseLevel(const engine::PointerEvent&) {
    if (targetLevel > 0) SetLevel(targetLevel - 1);
}

std::string QualitySettingsMenu::GetLevelName(int level) {
    const std::string& name = QualityLevels::Name(level);
    // With no language loaded there is nothing to look up; Retranslate refreshes the label once
    // texts arrive.
    if (LocalizationManager::loaded_text_lang() == Language::None) return name;
    return LocalizationManager::GetString(name, name);
}

void QualitySettingsMenu::ShowName() {
    if (engine::Text* text = levelName.Get()) text->text = GetLevelName(targetLevel);
}

}  // namespace framework
