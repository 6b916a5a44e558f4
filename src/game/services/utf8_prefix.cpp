/*
 * Finds letters by their first bytes, with one rule shared by the prefix and the length so that
 * both agree on where a letter begins.
 */
#include "game/services/utf8_prefix.h"

namespace {
// Continuation bytes have the form 10xxxxxx. In "é", C3 masks to C0 and starts a letter, while A9
// masks to 80 and does not.
bool StartsLetter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
}  // namespace

std::string Utf8Prefix(std::string_view text, size_t letters) {
    size_t at = 0;
    // Stops at the start of the first letter too many: for "aéb" and 2 letters it breaks at byte 3
    // and keeps "aé". Byte 0 counts as a start even when it is a stray continuation byte.
    for (size_t seen = 0; at < text.size(); ++at)
        if ((StartsLetter(text[at]) || at == 0) && seen++ == letters) break;
    return std::string(text.substr(0, at));
}

size_t Utf8Length(std::string_view text) {
    size_t letters = 0;
    for (size_t at = 0; at < text.size(); ++at)
        if (StartsLetter(text[at]) || at == 0) ++letters;
    return letters;
}
