#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/localisation/language.h"

/// Puts the text of a table key on the UI text of its object, and again at every language change. Before any table
/// is loaded it leaves the authored text alone.
class LocalizedRichText : public engine::Component {
public:
    std::string key;

    /// The language is not used: the text comes from the table in place now.
    void Refresh(framework::Language language = framework::Language::None);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
};
