#pragma once

// Records: plain structs that list their fields once, by name, and so turn into JSON and back.
//
//   struct RateUsData {
//       int shown = 0;               ///< times the prompt was shown
//       std::string lastShown;       ///< ISO 8601
//       void Fields(engine::Record& r) { r("shown", shown); r("lastShown", lastShown); }
//   };
//
// Writing keeps the declared order, so the same tree always gives the same text. Reading keeps the default of any
// field whose key is missing and ignores keys it does not know. Lists are std::deque so that their elements keep
// their addresses as the list grows.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/math/numbers.h"
#include "engine/math/vector.h"

namespace engine {

class Record;

/// The values a stored number may take: `r("UnlockedCellsCount", count, Bounds{0, 7})`.
template <class N>
struct Bounds {
    N low, high;
};

template <class T>
concept IsRecord = requires(T& t, Record& r) {
    t.Fields(r);
};

/// Visits the fields of a record, to write or to read them. The JSON behind it stays in record.cpp.
class Record {
public:
    virtual ~Record() = default;
    bool Reading() const { return reading_; }

    void operator()(const char* name, bool& value) { Bool(name, value); }
    void operator()(const char* name, int& value) { Int(name, value); }
    void operator()(const char* name, int64_t& value) { Int64(name, value); }
    void operator()(const char* name, float& value) { Double(name, value); }
    void operator()(const char* name, double& value) { Double(name, value); }
    void operator()(const char* name, std::string& value) { String(name, value); }
    void operator()(const char* name, Vec2& value) { Floats(name, &value.x, 2); }
    void operator()(const char* name, Vec3& value) { Floats(name, &value.x, 3); }
    void operator()(const char* name, Vec4& value) { Floats(name, &value.x, 4); }
    void operator()(const char* name, Quat& value) { Floats(name, &value.x, 4); }

    /// A number whose read value is brought within `bounds` (NaN to the low end) and reported when it was outside.
    template <class N>
    requires std::is_arithmetic_v<N>
    void operator()(const char* name, N& value, Bounds<N> bounds) {
        (*this)(name, value);
        if (!reading_ || (value >= bounds.low && value <= bounds.high)) return;
        const N was = value;
        value = value != value ? bounds.low : std::clamp(value, bounds.low, bounds.high);
        Clamped(name, NumberText(was), NumberText(value));
    }
    /// The same for every element of a list of numbers.
    template <class N>
    requires std::is_arithmetic_v<N>
    void operator()(const char* name, std::vector<N>& list, Bounds<N> bounds) { VisitList(name, list, &bounds); }
    template <class N>
    requires std::is_arithmetic_v<N>
    void operator()(const char* name, std::deque<N>& list, Bounds<N> bounds) { VisitList(name, list, &bounds); }

    /// Enumerations are stored as their numbers.
    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* name, E& value) {
        int64_t number = static_cast<int64_t>(value);
        Int64(name, number);
        if (reading_) value = static_cast<E>(number);
    }
    template <IsRecord T>
    void operator()(const char* name, T& value) {
        if (BeginObject(name)) {
            value.Fields(*this);
            EndObject();
        }
    }
    template <class T>
    void operator()(const char* name, std::deque<T>& list) {
        VisitList(name, list);
    }
    template <class T>
    void operator()(const char* name, std::vector<T>& list) {
        VisitList(name, list);
    }
    template <class T>
    void operator()(const char* name, std::optional<T>& value) {
        if (reading_) {
            if (!Has(name)) return;
            value.emplace();
        }
        if (value) (*this)(name, *value);
    }

protected:
    explicit Record(bool reading) : reading_(reading) {}

    virtual void Bool(const char* name, bool& value) = 0;
    virtual void Int(const char* name, int& value) = 0;
    virtual void Int64(const char* name, int64_t& value) = 0;
    virtual void Double(const char* name, double& value) = 0;
    void Double(const char* name, float& value) {
        double wide = DecimalOf(value);  // written as the float's own shortest decimal
        Double(name, wide);
        if (!reading_) return;
        if (std::abs(wide) <= std::numeric_limits<float>::max())
            value = static_cast<float>(wide);
        else
            Refused(name);  // beyond a float: the default stays, as for a mistype
    }
    /// A read value that its field cannot hold; it keeps its default.
    virtual void Refused(const char*) {}
    /// A read value brought within the bounds of its field.
    virtual void Clamped(const char*, const std::string&, const std::string&) {}
    virtual void String(const char* name, std::string& value) = 0;
    virtual void Floats(const char* name, float* values, int count) = 0;
    virtual bool Has(const char* name) = 0;
    /// Enters a nested object; false when reading and the key is missing or not an object.
    virtual bool BeginObject(const char* name) = 0;
    virtual void EndObject() = 0;
    /// Enters a list: when reading returns its length (-1 if absent); when writing `count` is the length.
    virtual int BeginList(const char* name, int count) = 0;
    /// Moves to element `index` of the current list; nested visits with a null name address it.
    virtual void Element(int index) = 0;
    virtual void EndList() = 0;

private:
    template <class N>
    static std::string NumberText(N value) {
        return fmt::format("{}", value);
    }
    template <class L, class B = void>
    void VisitList(const char* name, L& list, const B* bounds = nullptr) {
        int count = BeginList(name, static_cast<int>(list.size()));
        if (count < 0) return;
        if (reading_) {
            list.clear();
            list.resize(static_cast<size_t>(count));
        }
        for (int i = 0; i < count; ++i) {
            Element(i);
            if constexpr (std::is_void_v<B>)
                (*this)(nullptr, list[static_cast<size_t>(i)]);
            else
                (*this)(nullptr, list[static_cast<size_t>(i)], *bounds);
        }
        EndList();
    }

    bool reading_;
};

namespace detail {
std::string WriteRecord(const std::function<void(Record&)>& fields, bool pretty);
/// The compact text by way of a JSON tree, as the pretty form is made: tests hold the direct writer to it.
std::string WriteRecordThroughTree(const std::function<void(Record&)>& fields);
bool ReadRecord(std::string_view json, const std::function<void(Record&)>& fields, std::string* error,
                std::vector<std::string>* mistyped = nullptr, std::vector<std::string>* clamped = nullptr);
}  // namespace detail

/// The JSON text of a record, in declared field order.
template <IsRecord T>
std::string ToJson(const T& record, bool pretty = false) {
    return detail::WriteRecord([&](Record& r) { const_cast<T&>(record).Fields(r); }, pretty);
}
/// Reads fields from JSON into `record` in place; false (record unchanged) when the text is not a JSON object.
template <IsRecord T>
bool FromJson(std::string_view json, T& record, std::string* error = nullptr) {
    return detail::ReadRecord(
        json, [&](Record& r) { record.Fields(r); }, error);
}
/// The same, also listing each field whose key is present but whose value has the wrong type (and so was left at
/// its default) by its path: "cars[3].sheet.weight", "gears[1]". Hand-written data files report their typos this way.
template <IsRecord T>
bool FromJson(std::string_view json, T& record, std::string* error, std::vector<std::string>& mistyped) {
    return detail::ReadRecord(
        json, [&](Record& r) { record.Fields(r); }, error, &mistyped);
}
/// The same, also listing each number that was outside the bounds of its field and brought within them, by its
/// path, value read and value kept: "SevenDaysRewardProgressData.UnlockedCellsCount -5 to 0".
template <IsRecord T>
bool FromJson(std::string_view json, T& record, std::string* error, std::vector<std::string>& mistyped,
              std::vector<std::string>& clamped) {
    return detail::ReadRecord(
        json, [&](Record& r) { record.Fields(r); }, error, &mistyped, &clamped);
}

}  // namespace engine
