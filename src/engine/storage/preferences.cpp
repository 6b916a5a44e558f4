#include "engine/storage/preferences.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <mutex>

#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/json_depth.h"

namespace engine::Preferences {

using Json = nlohmann::ordered_json;

namespace {
struct Store {
    std::mutex mutex;
    Json values = Json::object();
    bool loaded = false;
    bool changed = false;
    LoadProblem problem;
};
Store& TheStore() {
    static Store& store = *new Store;
    return store;
}

/// What the file held cannot be used: it is moved aside whole, so that the first save, which writes the defaults,
/// replaces nothing. When it cannot be moved it stays where it is and nothing is saved over it.
void PutAside(Store& store, std::string_view what) {
    store.problem.kind = LoadProblem::Damaged;
    store.problem.copy = Files::MoveAside(FilePath(), "preferences");
    if (store.problem.copy.empty()) {
        store.problem.kind = LoadProblem::Unreadable;
        Log::Error("Preferences file '{}' is damaged ({}) and cannot be put aside; the game runs without saving",
                   FilePath(), what);
        return;
    }
    Log::Error("Preferences file '{}' is damaged ({}); starting with defaults, the old file is kept in '{}'",
               FilePath(), what, store.problem.copy);
}

Json& Values(Store& store) {
    if (store.loaded) return store.values;
    store.loaded = true;
    store.values = Json::object();
    store.problem = {};
    Files::FileRead read = Files::ReadFile(FilePath());
    switch (read.outcome) {
        case Files::ReadOutcome::Missing:
            break;
        case Files::ReadOutcome::Unreadable:
            // Not to be written over: it may hold all the player has, and be readable again once its
            // permissions or its disk are mended.
            store.problem.kind = LoadProblem::Unreadable;
            Log::Error("Preferences file '{}' cannot be read ({}); the game runs on defaults without saving",
                       FilePath(), read.problem);
            break;
        case Files::ReadOutcome::NotAFile:
        case Files::ReadOutcome::TooLarge:
            PutAside(store, read.problem);
            break;
        case Files::ReadOutcome::Read: {
            if (NestsDeeperThan(read.content)) {
                PutAside(store, fmt::format("nested deeper than {} levels", kDeepestJson));
                break;
            }
            Json parsed = Json::parse(read.content, nullptr, false);
            if (parsed.is_object())
                store.values = std::move(parsed);
            else
                PutAside(store, parsed.is_discarded() ? "not valid JSON" : "not a JSON object");
            break;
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

LoadProblem Problem() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Values(store);
    return store.problem;
}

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

std::optional<std::string> GetText(std::string_view key, bool* isString) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Json& values = Values(store);
    auto found = values.find(std::string(key));
    if (found == values.end()) return std::nullopt;
    if (isString) *isString = found->is_string();
    if (found->is_string()) return found->get<std::string>();
    return found->dump(-1, ' ', false, Json::error_handler_t::replace);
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
        Values(store);
        // A file that could not be read, nor put aside, is never written over: the changes stay in memory.
        if (store.problem.kind == LoadProblem::Unreadable) return false;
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
