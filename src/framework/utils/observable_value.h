#pragma once

#include <optional>
#include <stdexcept>

#include "engine/core/event.h"

namespace framework {

/// A value that tells its listeners (old, new) whenever an assignment changes it.
template <class T>
class ObservableValue {
public:
    engine::Event<T, T> OnChanged;

    ObservableValue() = default;
    explicit ObservableValue(T value) { Set(std::move(value)); }

    bool HasValue() const { return value_.has_value(); }
    /// Throws std::logic_error while no value was given.
    const T& Value() const {
        if (!value_) throw std::logic_error("the observable has no value");
        return *value_;
    }
    /// Stores `value`; raises the event only when it differs from the old value (a type's default before any).
    void Set(T value) {
        T from = value_.value_or(T{});
        value_ = value;
        if (!(from == value)) OnChanged.Raise(from, value);
    }
    /// Empties it again, as assigning none does.
    void Clear() {
        T from = value_.value_or(T{});
        value_.reset();
        if (!(from == T{})) OnChanged.Raise(from, T{});
    }
    ObservableValue& operator=(T value) {
        Set(std::move(value));
        return *this;
    }
    operator const T&() const { return Value(); }

private:
    std::optional<T> value_;
};

}  // namespace framework
