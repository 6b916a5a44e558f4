#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// A value of an analytics field. Booleans reach the back end as the texts "True" and "False".
using AnalyticsValue = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool>;

/// The named fields of one event, in the order they were added; each name once.
class AnalyticsFields {
public:
    using Field = std::pair<std::string, AnalyticsValue>;

    AnalyticsFields() = default;
    AnalyticsFields(std::initializer_list<Field> fields);

    /// Adds a field; false (nothing changed) when the name is held already.
    bool Add(std::string name, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view name) const;
    bool Empty() const { return fields_.empty(); }
    size_t Size() const { return fields_.size(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

private:
    std::vector<Field> fields_;
};

/// A value as text, as the log and message strings write it.
std::string AnalyticsValueText(const AnalyticsValue& value);
