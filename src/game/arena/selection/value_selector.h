#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// A whole number stepped with a left and a right button, wrapping round at both ends.
class ValueSelector : public engine::Component {
public:
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Button> _leftButton;
    engine::Ref<engine::Button> _rightButton;
    int _minValue = 0;
    int _maxValue = 10;
    int _currentValue = 5;

    /// Raised by every display update.
    engine::Event<int> OnValueChanged;

    int CurrentValue() const { return _currentValue; }
    /// Takes `value` as it is, in range or not, and shows it.
    void SetCurrentValue(int value);
    void UpdateDisplay();
    void IncreaseValue();
    void DecreaseValue();

private:
    void OnCreate() override;
    void OnStart() override { UpdateDisplay(); }
};

/// Shows a localised name for the value of its selector, from the key at that index.
class LocalizedTextValueSelector : public engine::Component {
public:
    engine::Ref<engine::Text> _valueText;
    engine::Ref<ValueSelector> _valueSelector;
    std::vector<std::string> _keys;

private:
    void OnCreate() override;
    void OnEnable() override;
    void Show(int value);
};
