#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework {

/// The bytes of standard base64 text (with '=' padding; spaces and line breaks are skipped). None when the text
/// holds anything else or its length does not work out.
std::optional<std::string> DecodeBase64(std::string_view text);
std::string EncodeBase64(std::string_view bytes);

}  // namespace framework
