#pragma once

#include <string>
#include <string_view>

namespace framework::Utils {

/// The MD5 digest of the text's bytes (UTF-8 as stored) as 32 lower-case hexadecimal digits. A fingerprint for
/// matching texts, not a protection: MD5 is long broken for that.
std::string Md5Sum(std::string_view strToEncrypt);

}  // namespace framework::Utils
