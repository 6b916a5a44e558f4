/*
 * Sends text to the writer installed by `SetWriter`, or to SDL's clipboard while that function is
 * empty; a failure is logged only for SDL.
 */
#include "engine/os/clipboard.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine::Clipboard {

namespace {
std::function<bool(std::string_view)>& Writer() {
    static std::function<bool(std::string_view)> writer;
    return writer;
}
}  // namespace

bool SetText(std::string_view text) {
    if (Writer()) return Writer()(text);
    // A view may lack the terminating zero that SDL reads up to.
    const std::string copied(text);
    if (SDL_SetClipboardText(copied.c_str()) == 0) return true;
    Log::Warning("The clipboard took nothing: {}", SDL_GetError());
    return false;
}

void SetWriter(std::function<bool(std::string_view text)> writer) { Writer() = std::move(writer); }

}  // namespace engine::Clipboard
