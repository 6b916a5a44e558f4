#pragma once

namespace content::menu {
/// Registers the fonts' Chinese and Japanese fallbacks, loaded only while such a language is.
void RegisterCjkFontFallbacks();
}  // namespace content::menu
