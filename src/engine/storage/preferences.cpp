#include "engine/storage/preferences.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <mutex>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace engine::Preferences {

using Json = nlohmann::ordered_json;

namespace {
struct Store {
    std::mutex mutex;
    Json values = Json::object();
    bool loaded = false;
    bool changed = false;
};
Store& TheStore() {
    static Store& store = *new Store;
    return store;
}

Json& Values(Store& store) {
    if (!store.loaded) {
        store.loaded = true;
        store.values = Json::object();
        if (auto text = Files::Read(FilePath())) {
            Json read = Json::parse(*text, nullptr, false);
            if (read.is_object()) {
                store.values = std::move(read);
            } else {
                // The next save replaces the file: what it held is kept for whoever can mend it.
                Files::WriteAtomic(DamagedCopyPath(), *text);
                Log::Error("Preferences file '{}' is damaged; starting with defaults, the old text is kept in '{}'",
                           FilePath(), DamagedCopyPath());
            }
        }
    }
    return store.values;
}

template <class T>
T Get(std::string_view key, T fallback, bool (Json::*is)() const noexcept) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Json& values = Values(store);
    auto found = values.find(std::string(key));
    if (found == values.end() || !((*found).*is)()) return fallback;
    return found->get<T>();
}

template <class T>
void Set(std::string_view key, T value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Values(store)[std::string(key)] = value;
    store.changed = true;
}
}  // namespace

std::string FilePath() { return Files::DataFolder() + "/preferences.json"; }
std::string DamagedCopyPath() { return Files::DataFolder() + "/preferences.damaged.json"; }

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, std::string(fallback), &Json::is_string);
}
int GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback, &Json::is_number_integer); }
float GetFloat(std::string_view key, float fallback) { return Get<float>(key, fallback, &Json::is_number); }
void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void SetInt(std::string_view key, int value) { Set(key, value); }
void SetFloat(std::string_view key, float value) {
    if (std::isfinite(value)) Set(key, value);
}

bool HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Values(store).contains(std::string(key));
}

void DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (Values(store).erase(std::string(key)) > 0) store.changed = true;
}

void DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Values(store) = Json::object();
    store.changed = true;
}

bool Save() {
    Store& store = TheStore();
    std::string text;
    {
        std::lock_guard lock(store.mutex);
        if (!store.changed) return true;
        // A value with bytes that are not UTF-8 (a damaged save kept aside) is written with them replaced, rather
        // than stopping every later save.
        text = Values(store).dump(1, ' ', false, Json::error_handler_t::replace);
        store.changed = false;
    }
    if (Files::WriteAtomic(FilePath(), text)) return true;
    // Not written: the next save tries again.
    std::lock_guard lock(store.mutex);
    store.changed = true;
    return false;
}

void Reload() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.loaded = false;
    store.changed = false;
}

}  // namespace engine::Preferences
