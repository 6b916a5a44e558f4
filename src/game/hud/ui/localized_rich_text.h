#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/localisation/language.h"

/// Puts the text of `key`, in the player's language, on the text widget of its object, and keeps it current when
/// the language changes. Until the first text table is loaded the authored text stays.
class LocalizedRichText : public engine::Component {
public:
    std::string key;

    void Refresh(framework::Language);

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
};
