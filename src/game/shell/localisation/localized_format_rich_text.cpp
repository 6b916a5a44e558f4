/*
 * Composes a label from a prefix, a format and a localised string, and separately reports through
 * events whether a text table is loaded. Both parts use the same table check, but the events are
 * raised only on enabling and do not follow a table that arrives later.
 */
#include "game/shell/localisation/localized_format_rich_text.h"

#include "framework/localisation/localization_manager.h"
#include "game/shell/localisation/follow_texts.h"

namespace {
bool TableLoaded() { return framework::LocalizationManager::loaded_text_lang() != framework::Language::None; }

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a value that itself contains "{0}" is not
    // expanded again and the loop ends.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

std::string LocalizedFormatRichText::Compose(const std::string& prefix, const std::string& format,
                                             const std::string& value) {
    std::string head = prefix;
    ReplaceAll(head, "\\n", "\n");
    std::string body = format;
    ReplaceAll(body, "{0}", value);
    return head + body;
}

void LocalizedFormatRichText::OnEnable() {
    Refresh();
    FollowTexts(this, &LocalizedFormatRichText::Refresh);
}

void LocalizedFormatRichText::OnStart() { Refresh(); }

void LocalizedFormatRichText::OnDisable() { UnfollowTexts(this, &LocalizedFormatRichText::Refresh); }

void LocalizedFormatRichText::Refresh(framework::Language) {
    engine::Text* text = _richText.Get();
    if (!text || !TableLoaded()) return;
    text->text = Compose(_prefix, _format, framework::LocalizationManager::GetString(_key));
}

void IsLocalizationReadyOnEnableComponent::OnEnable() {
    if (TableLoaded())
        _onReady();
    else
        _onNotReady();
}
