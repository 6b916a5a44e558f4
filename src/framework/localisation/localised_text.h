#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "framework/localisation/language.h"

namespace framework {

/// A UI text that shows a text of the current language: it takes it again whenever the language changes and
/// whenever a table arrives, so an open screen follows a language change at once, and a hidden one catches up when
/// shown. Before any table is read the authored text stands.
class LocalisedText : public engine::Component {
public:
    engine::Ref<engine::Text> text;  ///< the text on this object when not set

    /// Takes the text again; the language passed is the event's and is not needed.
    void Refresh(Language anyLang = Language::None);

protected:
    /// Sees the shown text at every refresh, before any table may replace it.
    virtual void Remember(const engine::Text&) {}
    /// The text to show, read from the loaded table.
    virtual std::string Lookup() const = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace framework
