/*
 * Ties three sliders and their labels to the shared floats of BotAISettingsContext. Creation calls
 * Bind once per slider; from then on a move writes straight into the shared value and rewrites the
 * label through the same formatter. This window reads the values only at creation, so a change
 * made elsewhere later does not reach its sliders.
 */
#include "game/shell/menu/bots_ai_settings_window.h"

#include "engine/math/numbers.h"
#include "game/arena/bots/bot_ai_settings_context.h"

namespace {
constexpr int kDecimals = 2;

/// Shows `value` on the slider and its text, then keeps `value` and the text following the slider.
void Bind(engine::Component& owner, engine::Slider* slider, engine::Ref<engine::Text> text, float& value,
          std::string (*format)(float)) {
    if (engine::Text* label = text.Get()) label->text = format(value);
    // The label is filled before this check, so a window without the slider still shows the value.
    if (!slider) return;
    slider->SetValueWithoutNotify(value);
    // The lambda keeps `value` by reference, so it must outlive the subscription; a local variable
    // passed here would dangle.
    slider->onValueChanged.Add(&owner, [&value, text, format](float moved) {
        value = moved;
        if (engine::Text* label = text.Get()) label->text = format(moved);
    });
}
}  // namespace

std::string BotsAISettingsWindow::RetreatDistanceText(float metres) {
    return "Retreat Distance: " + engine::FormatFixed(metres, kDecimals);
}

std::string BotsAISettingsWindow::CooldownText(float seconds) {
    return "Cooldown for Retreat: " + engine::FormatFixed(seconds, kDecimals);
}

std::string BotsAISettingsWindow::DurationText(float seconds) {
    return "Retreat Duration: " + engine::FormatFixed(seconds, kDecimals);
}

void BotsAISettingsWindow::OnCreate() {
    Bind(*this, _retreadDistanceSlider.Get(), _retreadDistanceText, BotAISettingsContext::RetreatDistanceToTarget,
         &RetreatDistanceText);
    Bind(*this, _cooldownForRetreatSlider.Get(), _cooldownForRetreatText, BotAISettingsContext::CooldownForRetreat,
         &CooldownText);
    Bind(*this, _retreatDurationSlider.Get(), _retreatDurationText, BotAISettingsContext::RetreatDuration,
         &DurationText);
}
