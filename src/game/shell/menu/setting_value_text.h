#pragma once

#include <string>

#include "framework/localisation/localised_text.h"

/// A setting's name in the player's language followed by its value ("Min Fov: 58"), which follows both the
/// language and the control.
class SettingValueText : public framework::LocalisedText {
public:
    std::string textKey;
    int decimals = 0;  ///< digits after the point

    void Show(float value);

private:
    std::string Lookup() const override;

    float value_ = 0;
};
