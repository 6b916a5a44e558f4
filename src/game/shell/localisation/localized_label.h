#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "framework/localisation/language.h"

/// Keeps a menu label in the player's language: it takes the text of `key` again whenever the language changes and
/// whenever a table arrives, so an open screen follows a language change at once.
class LocalizedLabel : public engine::Component {
public:
    std::string key;
    engine::Ref<engine::Text> text;

    void Refresh(framework::Language = framework::Language::None);

private:
    void OnEnable() override;
    void OnDisable() override;
};
