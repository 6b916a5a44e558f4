#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "framework/localisation/language.h"

/// A text made of a fixed prefix and a format around one localised string: "\n" in the prefix is a line break and
/// "{0}" in the format is the text of `_key` in the current language. It follows every language change; while no
/// text table is loaded it leaves the text as it is.
class LocalizedFormatRichText : public engine::Component {
public:
    std::string _prefix;
    std::string _format = "{0}";
    std::string _key;
    engine::Ref<engine::Text> _richText;

    void Refresh(framework::Language = framework::Language::None);
    /// `prefix` with each backslash-n a line break, then `format` with every "{0}" replaced by `value`.
    static std::string Compose(const std::string& prefix, const std::string& format, const std::string& value);

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
};

/// Raises `_onReady` when its object is enabled with a text table loaded, else `_onNotReady`.
class IsLocalizationReadyOnEnableComponent : public engine::Component {
public:
    engine::Event<> _onNotReady;
    engine::Event<> _onReady;

private:
    void OnEnable() override;
};
