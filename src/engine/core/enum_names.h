#pragma once

// The names of enumeration values, found at compile time from the compiler's own spelling of a template argument,
// for values 0..127. No registration is needed.

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {
template <auto Value>
constexpr std::string_view RawEnumName() {
    // g++: "constexpr std::string_view engine::detail::RawEnumName() [with auto Value = Colour::Red; ...]"
    std::string_view text = __PRETTY_FUNCTION__;
    size_t start = text.find("Value = ") + 8;
    size_t end = text.find_first_of(";]", start);
    std::string_view name = text.substr(start, end - start);
    if (name.empty() || name[0] == '(') return {};  // not a named value: "(Colour)7"
    size_t scope = name.rfind("::");
    return scope == std::string_view::npos ? name : name.substr(scope + 2);
}

inline constexpr int kEnumNameRange = 128;

template <class E, int... I>
constexpr auto EnumNameTable(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{RawEnumName<static_cast<E>(I)>()...};
}
template <class E>
inline constexpr auto enumNames = EnumNameTable<E>(std::make_integer_sequence<int, kEnumNameRange>{});
}  // namespace detail

/// The name of an enumeration value ("Red"), or "" when it has none.
template <class E>
requires std::is_enum_v<E>
constexpr std::string_view EnumName(E value) {
    auto index = static_cast<long long>(value);
    if (index < 0 || index >= detail::kEnumNameRange) return {};
    return detail::enumNames<E>[static_cast<size_t>(index)];
}

/// The value with that name, or nothing.
template <class E>
requires std::is_enum_v<E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (int i = 0; i < detail::kEnumNameRange; ++i)
        if (!name.empty() && detail::enumNames<E>[static_cast<size_t>(i)] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace engine
