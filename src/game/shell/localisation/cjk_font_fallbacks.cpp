/*
 * Swaps regional CJK faces into the fonts' fallback lists when a Chinese or Japanese language
 * loads, and puts the earlier lists back when another language does. Language changes go through
 * Apply, which picks Enable or Disable. Both work on shared static state, where a non-null _set
 * means the fallbacks are in force. The lists in use before the first override are kept in
 * _baseFallbacks, so they have to be read before OverrideFamily replaces them.
 */
#include "game/shell/localisation/cjk_font_fallbacks.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/fonts.h"
#include "framework/localisation/localization_manager.h"
#include "game/shell/localisation/cjk_font_fallback_set.h"

using framework::Language;

namespace {
engine::FontFamily FamilyOf(int key) { return static_cast<engine::FontFamily>(key); }
engine::FontStyle StyleOf(int key) { return static_cast<engine::FontStyle>(key); }
}  // namespace

void CjkFontFallbacks::InstallStartHook() { engine::Hooks::BeforeFirstScene(&CjkFontFallbacks::Initialize); }

void CjkFontFallbacks::Initialize() {
    // Removing first keeps a repeated call from leaving the handler registered twice.
    framework::LocalizationStorage::OnLanguageLoaded.Remove(&CjkFontFallbacks::OnLanguageLoaded);
    framework::LocalizationStorage::OnLanguageLoaded.Add(&CjkFontFallbacks::OnLanguageLoaded);
    try {
        Apply(framework::LocalizationManager::GetLanguage());
    } catch (const std::exception&) {
        // The start language's fonts are tried again at the next language change.
    }
}

void CjkFontFallbacks::OnLanguageLoaded(Language language) { Apply(language); }

bool CjkFontFallbacks::NeedsCjk(Language language) {
    return language == Language::Chinese || language == Language::Japanese || language == Language::Taiwanese;
}

void CjkFontFallbacks::Apply(Language language) {
    if (NeedsCjk(language))
        Enable(language);
    else
        Disable();
}

void CjkFontFallbacks::Enable(Language language) {
    // Among CJK languages only the regional faces change; the set and the fonts' own lists stay as first taken.
    if (_set && _region == language) return;
    if (!_set) {
        std::shared_ptr<CjkFontFallbackSet> set = engine::Resources::Load<CjkFontFallbackSet>(SET_RESOURCE_PATH);
        // A failed load leaves _set null and the fonts untouched, so the next CJK language to load
        // tries again.
        if (!set) {
            engine::Log::Error("[CjkFontFallbacks] the fallback set was not found at {}", SET_RESOURCE_PATH);
            return;
        }
        _set = set;
        for (const CjkFontFallbackSet::Entry& entry : _set->Entries)
            _baseFallbacks[{static_cast<int>(entry.family), static_cast<int>(entry.style)}] =
                engine::Fonts::FamilyFiles(entry.family, entry.style);
    }
    _region = language;
    for (const CjkFontFallbackSet::Entry& entry : _set->Entries) {
        std::vector<std::string> faces;
        for (const std::string& file : entry.Fallbacks) {
            bool collection = std::find(_set->CjkFonts.begin(), _set->CjkFonts.end(), file) != _set->CjkFonts.end();
            // For a listed "a.ttc", Japanese gives "a.ttc#0", Chinese "a.ttc#2" and Taiwanese
            // "a.ttc#3"; a file not listed keeps its plain name.
            faces.push_back(collection ? CjkFontFallbackSet::RegionalFace(file, language) : file);
        }
        engine::Fonts::OverrideFamily(entry.family, entry.style, std::move(faces));
    }
    // Faces of the region left behind close now rather than at the next non-CJK language.
    engine::Fonts::CloseUnlistedFaces();
    engine::Log::Info("[CjkFontFallbacks] CJK fallbacks enabled");
}

void CjkFontFallbacks::Disable() {
    if (!_set) return;
    for (const CjkFontFallbackSet::Entry& entry : _set->Entries) {
        FontKey key{static_cast<int>(entry.family), static_cast<int>(entry.style)};
        std::vector<std::string> faces;
        if (auto base = _baseFallbacks.find(key); base != _baseFallbacks.end()) {
            faces = base->second;
        } else {
            faces = engine::Fonts::FamilyFiles(FamilyOf(key.first), StyleOf(key.second));
            // Faces in use carry an index that CjkFonts does not, so "a.ttc#2" is compared as
            // "a.ttc".
            std::erase_if(faces, [](const std::string& face) {
                const std::vector<std::string>& cjk = _set->CjkFonts;
                return std::find(cjk.begin(), cjk.end(), CjkFontFallbackSet::CollectionOf(face)) != cjk.end();
            });
        }
        engine::Fonts::OverrideFamily(entry.family, entry.style, std::move(faces));
    }
    // The state is dropped only after the loop, which still reads the entries and the recorded
    // lists. Faces are closed last, once the restored lists no longer name them.
    _baseFallbacks.clear();
    _set.reset();
    _region = Language::None;
    engine::Resources::Unload(SET_RESOURCE_PATH);
    engine::Fonts::CloseUnlistedFaces();
}

void CjkFontFallbacks::Reset() {
    Disable();
    framework::LocalizationStorage::OnLanguageLoaded.Remove(&CjkFontFallbacks::OnLanguageLoaded);
}
