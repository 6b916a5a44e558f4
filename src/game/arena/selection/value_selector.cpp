/*
 * Both buttons and the setter end in UpdateDisplay, which writes the number and raises
 * OnValueChanged; the text selector listens to that event and turns the value into a localised
 * label. The event comes even when the value set equals the old one.
 */
#include "game/arena/selection/value_selector.h"

#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/localisation/localization_manager.h"

void ValueSelector::OnCreate() {
    if (engine::Button* left = _leftButton.Get()) left->onClick.Add(this, [this] { DecreaseValue(); });
    if (engine::Button* right = _rightButton.Get()) right->onClick.Add(this, [this] { IncreaseValue(); });
}

void ValueSelector::SetCurrentValue(int value) {
    _currentValue = value;
    UpdateDisplay();
}

void ValueSelector::UpdateDisplay() {
    if (engine::Text* label = _valueText.Get()) label->text = std::to_string(_currentValue);
    OnValueChanged.Raise(_currentValue);
}

void ValueSelector::IncreaseValue() {
    // With 0 to 10, a step up from 10 gives 0; a value set beyond the maximum, such as 12, also
    // goes to 0.
    _currentValue = _currentValue < _maxValue ? _currentValue + 1 : _minValue;
    UpdateDisplay();
}

void ValueSelector::DecreaseValue() {
    _currentValue = _currentValue > _minValue ? _currentValue - 1 : _maxValue;
    UpdateDisplay();
}

void LocalizedTextValueSelector::OnCreate() {
    if (ValueSelector* selector = _valueSelector.Get())
        Listen(*selector, selector->OnValueChanged, &LocalizedTextValueSelector::Show);
}

void LocalizedTextValueSelector::OnEnable() {
    if (const ValueSelector* selector = _valueSelector.Get()) Show(selector->CurrentValue());
}

void LocalizedTextValueSelector::Show(int value) {
    engine::Text* label = _valueText.Get();
    if (!label) return;
    // Both ends are tested before the cast, since a negative int would become a huge index; three
    // keys serve the values 0 to 2.
    if (value < 0 || value >= static_cast<int>(_keys.size())) {
        engine::Log::Warning("[LocalizedTextValueSelector] No text for the value {}: the label is left empty", value);
        label->text.clear();
        return;
    }
    label->text = framework::LocalizationManager::GetString(_keys[static_cast<size_t>(value)]);
}
