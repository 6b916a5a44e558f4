/*
 * Hands an address to the replaceable opener if one is set, otherwise to SDL, and logs a refusal
 * only on the SDL path.
 */
#include "engine/os/browser.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine::Browser {

namespace {
std::function<bool(std::string_view)>& Opener() {
    static std::function<bool(std::string_view)> opener;
    return opener;
}
}  // namespace

bool Open(std::string_view url) {
    if (url.empty()) return false;
    if (Opener()) return Opener()(url);
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning("The browser could not open {}: {}", address, SDL_GetError());
    return false;
}

void SetOpener(std::function<bool(std::string_view url)> opener) { Opener() = std::move(opener); }

}  // namespace engine::Browser
