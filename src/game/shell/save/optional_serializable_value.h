#pragma once

#include <stdexcept>

#include "engine/storage/record.h"

/// A saved value that may be unset, stored as {"_hasValue": bool, "_value": T}. Unset values hold zero, so the text of
/// a cleared value is the same as that of one never set.
template <class T>
class OptionalSerializableValue {
public:
    OptionalSerializableValue() = default;
    OptionalSerializableValue(T value) : hasValue_(true), value_(value) {}

    bool HasValue() const { return hasValue_; }
    /// Reading an unset value is a caller's mistake: test `HasValue` first.
    const T& Value() const {
        if (!hasValue_) throw std::logic_error("reading an optional value that is not set");
        return value_;
    }
    void SetValue(T value) {
        value_ = value;
        hasValue_ = true;
    }
    void Clear() {
        hasValue_ = false;
        value_ = T{};
    }
    operator T() const { return Value(); }
    bool operator==(const OptionalSerializableValue&) const = default;

    void Fields(engine::Record& r) {
        r("_hasValue", hasValue_);
        r("_value", value_);
    }

private:
    bool hasValue_ = false;
    T value_{};
};
