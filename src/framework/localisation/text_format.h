#pragma once

#include <cstdint>

namespace framework {

/// How text tables are written. Single- and several-root forms of one format read alike.
enum class TextFormat : uint8_t {
    none = 0,
    JsonSingleRoot = 1,
    XmlSingleRoot = 2,
    Obsolete = 3,
    JsonSeveralRoot = 4,
    XmlSeveralRoot = 5
};

}  // namespace framework
