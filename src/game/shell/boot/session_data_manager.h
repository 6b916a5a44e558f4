#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "engine/math/vector.h"

/// Values that scenes hand to each other during a run, by text key. The store lasts as long as the process and is
/// never saved; only `RemoveData` and `ClearAllData` empty it. A value is read back only as the type it was stored
/// as: an int read as a float gives the default, with a warning.
class SessionDataManager {
public:
    /// Stores the value, replacing any earlier value of any type; an empty key stores nothing.
    template <class T>
    static void SetData(std::string_view key, T value) {
        bool isNull = false;
        if constexpr (IsPointer<T>) isNull = value == nullptr;
        Store(key, std::any(std::move(value)), &Describe<T>, isNull ? "null" : TypeName<T>());
    }
    /// The value stored under the key when it is a T; otherwise `defaultValue`.
    template <class T>
    static T GetData(std::string_view key, T defaultValue) {
        const std::any* stored = Find(key);
        if (!stored) return defaultValue;
        if (const T* value = std::any_cast<T>(stored)) return *value;
        WarnCannotCast(key, TypeName<T>());
        return defaultValue;
    }

    static void SetInt(std::string_view key, int value) { SetData(key, value); }
    static void SetFloat(std::string_view key, float value) { SetData(key, value); }
    static void SetString(std::string_view key, std::string value) { SetData(key, std::move(value)); }
    static void SetBool(std::string_view key, bool value) { SetData(key, value); }
    static void SetVector3(std::string_view key, engine::Vec3 value) { SetData(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return GetData(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0) { return GetData(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string defaultValue = "") {
        return GetData(key, std::move(defaultValue));
    }
    static bool GetBool(std::string_view key, bool defaultValue = false) { return GetData(key, defaultValue); }
    static engine::Vec3 GetVector3(std::string_view key, engine::Vec3 defaultValue = {}) {
        return GetData(key, defaultValue);
    }

    /// False for an empty key.
    static bool HasData(std::string_view key);
    /// Whether the key was there; false for an empty key.
    static bool RemoveData(std::string_view key);
    static void ClearAllData();
    static int GetDataCount();
    static std::vector<std::string> GetAllKeys();
    /// Logs every entry: key, value and the value's type.
    static void DebugPrintAllData();

    /// A readable name of a stored type ("int", "string", "Vec3"), for messages.
    template <class T>
    static std::string TypeName() {
        return TypeNameOf(typeid(T));
    }

private:
    /// Objects are stored as pointers, which may be empty.
    template <class T>
    static constexpr bool IsPointer = std::is_pointer_v<T> || requires(const T& p) {
        typename T::element_type;
        p.get();
    };
    using Describer = std::string (*)(const std::any&);

    static void Store(std::string_view key, std::any value, Describer describe, std::string typeName);
    /// The stored value, or nullptr; warns about an empty key.
    static const std::any* Find(std::string_view key);
    static void WarnCannotCast(std::string_view key, const std::string& requestedType);
    static std::string TypeNameOf(const std::type_info& type);
    static std::string DescribeVector3(const engine::Vec3& value);

    template <class T>
    static std::string Describe(const std::any& value) {
        const T& held = std::any_cast<const T&>(value);
        if constexpr (std::is_same_v<T, std::string>) {
            return held;
        } else if constexpr (std::is_same_v<T, bool>) {
            return held ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            return fmt::format("{}", held);
        } else if constexpr (std::is_same_v<T, engine::Vec3>) {
            return DescribeVector3(held);
        } else if constexpr (IsPointer<T>) {
            return held == nullptr ? "null" : TypeName<T>();
        } else {
            return TypeName<T>();
        }
    }
};
