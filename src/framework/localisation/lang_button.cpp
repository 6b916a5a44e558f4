#include "framework/localisation/lang_button.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/ui/toggle.h"
#include "framework/core/tarvo_settings.h"
#include "framework/localisation/lang_toggle.h"
#include "framework/localisation/languages.h"
#include "framework/localisation/localization_manager.h"
#include "framework/utils/framework_utils.h"

namespace framework {

void LangButton::OnCreate() {
    Listen(LocalizationStorage::OnLanguageLoaded, &LangButton::SetSprite);
    if (TarvoSettings::Settings().available_languages.size() <= 1 && parentSettings) parentSettings->SetActive(false);
    if (!img) img = Owner().Get<engine::Image>();
    BuildIcons();
}

void LangButton::OnEnable() { SetSprite(Languages::GetLanguage()); }

void LangButton::BuildIcons() {
    lang_icons.clear();
    for (size_t i = 0; i < lang_array.size(); ++i) {
        if (!lang_array[i]) continue;
        const std::string& name = lang_array[i]->name;
        Language lang = Utils::ToEnum(name, Language::None);
        if (lang == Language::None)
            engine::Log::Error("Icon Key should be language name, but is: {}", name);
        else
            lang_icons[lang] = static_cast<int>(i);  // a later flag of the same language wins
    }
}

void LangButton::SetSprite(Language lang) {
    auto icon = lang_icons.find(lang);
    if (icon == lang_icons.end())
        engine::Log::Error("Language icon not found for name: {}", engine::EnumName(lang));
    else if (img)
        img->texture = lang_array[icon->second];
    if (language_text) language_text->text = GetLangText(lang);
}

void LangButton::SpawnToggles() {
    if (!toggles_parrent || !toggle_prefab) return;
    if (lang_icons.empty()) BuildIcons();
    std::vector<engine::Object*> old = toggles_parrent->Children();
    for (auto child = old.rbegin(); child != old.rend(); ++child) engine::Destroy(**child);
    engine::ToggleGroup* group = toggles_parrent->Get<engine::ToggleGroup>();
    for (const auto& [lang, index] : lang_icons) {
        engine::Object& made = engine::Instantiate(*toggle_prefab, toggles_parrent.Get());
        made.name = engine::EnumName(lang);
        made.SetLocalScale(engine::Vec3(1));
        if (engine::Toggle* toggle = made.Get<engine::Toggle>()) {
            if (auto* flag = dynamic_cast<engine::Image*>(toggle->targetGraphic.Get()))
                flag->texture = lang_array[index];
            if (LangToggle* entry = made.Get<LangToggle>()) entry->lang = lang;
            if (group) toggle->group = group;
        }
    }
}

std::string LangButton::GetLangText(Language lang) {
    static const std::map<Language, std::string_view> kCaptions = {
        {Language::Belarusian, "Мова: Беларуская"},
        {Language::Catalan, "Idioma: català"},
        {Language::Chinese, "语言中文"},
        {Language::Czech, "Jazyk: čeština"},
        {Language::Danish, "Sprog: dansk"},
        {Language::Dutch, "Taal: Nederlands"},
        {Language::Finnish, "Suomalainen"},
        {Language::French, "Langue: Française"},
        {Language::German, "Sprache: Deutsche"},
        {Language::Greek, "ελληνική γλώσσα"},
        {Language::Indonesian, "Bahasa: Indonesia"},
        {Language::Italian, "lingua italiana"},
        {Language::Japanese, "日本語"},
        {Language::Korean, "언어 한국어"},
        {Language::Norwegian, "Norsk språk"},
        {Language::Polish, "Język: Polski"},
        {Language::Portuguese, "Idioma: Portugues"},
        {Language::Romanian, "limba română"},
        {Language::Russian, "Язык: Русский"},
        {Language::Spanish, "Lengua: Española"},
        {Language::Turkish, "Dil Türkçe"},
        {Language::Ukrainian, "Мова: Українська"},
        {Language::Vietnamese, "Tiếng việt"},
        {Language::Hindi, "भाषा हिंदी"},
    };
    auto caption = kCaptions.find(lang);
    if (caption != kCaptions.end()) return std::string(caption->second);
    return "Language: " + std::string(engine::EnumName(lang));
}

}  // namespace framework
