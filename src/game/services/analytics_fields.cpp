/*
 * Keeps an event's fields as a small ordered list with unique names and writes any value as text.
 */
#include "game/services/analytics_fields.h"

#include <fmt/format.h>

AnalyticsFields::AnalyticsFields(std::initializer_list<Field> fields) {
    // The result of Add is ignored, so when the list repeats a name the first value stays.
    for (const Field& field : fields) Add(field.first, field.second);
}

bool AnalyticsFields::Add(std::string name, AnalyticsValue value) {
    if (Find(name)) return false;
    fields_.emplace_back(std::move(name), std::move(value));
    return true;
}

// The pointer looks into the vector, so a later Add may leave it dangling.
const AnalyticsValue* AnalyticsFields::Find(std::string_view name) const {
    for (const Field& field : fields_)
        if (field.first == name) return &field.second;
    return nullptr;
}

std::string AnalyticsValueText(const AnalyticsValue& value) {
    struct Text {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int32_t number) const { return std::to_string(number); }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        std::string operator()(float number) const { return fmt::format("{}", number); }
        std::string operator()(double number) const { return fmt::format("{}", number); }
        // Without this overload a bool would promote to int32_t and be written as 1 or 0.
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    };
    return std::visit(Text{}, value);
}
