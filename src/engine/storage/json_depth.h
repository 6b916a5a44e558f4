#pragma once

#include <string_view>

namespace engine {

/// How deep the stored JSON texts may nest. The save's own tree is eight levels deep; a text nested far deeper is
/// damage, and reading, copying or writing it would run the stack out.
constexpr int kDeepestJson = 100;

/// Whether the brackets and braces of a JSON text nest deeper than `limit` (those inside strings do not count).
/// Linear in the text and without recursion, so it can look at any text before a parser does.
bool NestsDeeperThan(std::string_view json, int limit = kDeepestJson);

}  // namespace engine
