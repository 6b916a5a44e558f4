/*
 * Keeps one process-wide map from text keys to type-erased values, behind the typed templates of
 * the header. Setting a value goes through Store, which files it with a function that can print it
 * and its type name; reading goes through Find, after which the template casts and falls back to
 * the default on a mismatch. Nothing here locks the map, so callers on several threads must take
 * turns.
 */
#include "game/shell/boot/session_data_manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "engine/core/log.h"

namespace {

struct Entry {
    std::any value;
    // Instantiated for the stored type, so the value can be turned into text later, where that
    // type is no longer known.
    std::string (*describe)(const std::any&);
    std::string typeName;  ///< "null" for an empty pointer
};

std::map<std::string, Entry, std::less<>>& Entries() {
    // Allocated once and never freed, so the map remains usable while other static objects are
    // destroyed at exit. The transparent comparator lets a string_view be looked up without
    // building a string.
    static auto& entries = *new std::map<std::string, Entry, std::less<>>;
    return entries;
}

void WarnEmptyKey() { engine::Log::Warning("[SessionDataManager] The key cannot be empty"); }

}  // namespace

void SessionDataManager::Store(std::string_view key, std::any value, Describer describe, std::string typeName) {
    if (key.empty()) {
        WarnEmptyKey();
        return;
    }
    // Replaces the whole entry, so that value, describer and type name keep matching when a key
    // changes type.
    Entries().insert_or_assign(std::string(key), Entry{std::move(value), describe, std::move(typeName)});
}

const std::any* SessionDataManager::Find(std::string_view key) {
    if (key.empty()) {
        WarnEmptyKey();
        return nullptr;
    }
    auto found = Entries().find(key);
    // Points into the map: removing the key or clearing the store leaves it dangling, and storing
    // again changes what it shows.
    return found == Entries().end() ? nullptr : &found->second.value;
}

void SessionDataManager::WarnCannotCast(std::string_view key, const std::string& requestedType) {
    // The key must be present, as the result of find is not checked; GetData calls this only after
    // Find has returned a value.
    const Entry& entry = Entries().find(key)->second;
    engine::Log::Warning("[SessionDataManager] Cannot cast {} to type{}", entry.describe(entry.value), requestedType);
}

bool SessionDataManager::HasData(std::string_view key) { return !key.empty() && Entries().contains(key); }

bool SessionDataManager::RemoveData(std::string_view key) {
    if (key.empty()) return false;
    auto found = Entries().find(key);
    if (found == Entries().end()) return false;
    Entries().erase(found);
    return true;
}

void SessionDataManager::ClearAllData() { Entries().clear(); }

int SessionDataManager::GetDataCount() { return static_cast<int>(Entries().size()); }

std::vector<std::string> SessionDataManager::GetAllKeys() {
    std::vector<std::string> keys;
    // Keys come out in the map's sorted order, not in the order they were stored.
    for (const auto& [key, entry] : Entries()) keys.push_back(key);
    return keys;
}

void SessionDataManager::DebugPrintAllData() {
    for (const auto& [key, entry] : Entries())
        engine::Log::Info("[SessionDataManager] {}: {} ({})", key, entry.describe(entry.value), entry.typeName);
}

std::string SessionDataManager::TypeNameOf(const std::type_info& type) {
    if (type == typeid(int)) return "int";
    if (type == typeid(float)) return "float";
    if (type == typeid(double)) return "double";
    if (type == typeid(bool)) return "bool";
    // Without this case the demangled name would be the long basic_string template.
    if (type == typeid(std::string)) return "string";
    if (type == typeid(engine::Vec3)) return "Vec3";
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into a string and then
    // released with free, which accepts null after a failure.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string SessionDataManager::DescribeVector3(const engine::Vec3& value) {
    return fmt::format("({}, {}, {})", value.x, value.y, value.z);
}
