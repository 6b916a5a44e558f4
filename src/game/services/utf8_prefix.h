#pragma once

#include <string>
#include <string_view>

/// Limits on texts that the services pass on count letters, not bytes, so a UTF-8 sequence is never cut in two.

/// The first `letters` letters of `text` (all of it when it is shorter).
std::string Utf8Prefix(std::string_view text, size_t letters);
/// How many letters `text` holds; a stray continuation byte counts with the letter before it.
size_t Utf8Length(std::string_view text);
