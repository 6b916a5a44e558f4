#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/localisation/language.h"

struct CjkFontFallbackSet;

/// Gives the game's fonts Chinese and Japanese fallback faces only while such a language is loaded, so that the large
/// CJK fonts stay out of memory otherwise. It follows every language change from the load-time hook on.
class CjkFontFallbacks {
public:
    static constexpr const char* SET_RESOURCE_PATH = "Fonts/CjkFontFallbacks";

    /// Registers the load-time hook that follows the start language and every change after it.
    static void InstallStartHook();
    static void Initialize();
    static void Apply(framework::Language language);
    static bool NeedsCjk(framework::Language language);
    static bool IsApplied() { return _set != nullptr; }
    /// Back to the state before the first apply, for tests and a restart.
    static void Reset();

private:
    using FontKey = std::pair<int, int>;  ///< family and style

    static void OnLanguageLoaded(framework::Language language);
    static void Enable(framework::Language language);
    static void Disable();

    static inline std::shared_ptr<CjkFontFallbackSet> _set;
    static inline std::map<FontKey, std::vector<std::string>> _baseFallbacks;
    static inline framework::Language _region = framework::Language::None;
};
