/*
 * Maps names to back ends in one function-local static map, created on first use. Registering a
 * name again replaces its pointer, and a null pointer removes the entry.
 */
#include "packages/backend/backend_registry.h"

#include <map>

namespace backend::BackendRegistry {

namespace {
// The transparent comparator lets Find look up a string_view without building a string.
std::map<std::string, MobileBackend*, std::less<>>& Entries() {
    static std::map<std::string, MobileBackend*, std::less<>> entries;
    return entries;
}
}  // namespace

void Register(std::string_view name, MobileBackend* backend) {
    if (backend)
        Entries()[std::string(name)] = backend;
    else
        Entries().erase(std::string(name));
}

MobileBackend* Find(std::string_view name) {
    auto found = Entries().find(name);
    return found == Entries().end() ? nullptr : found->second;
}

void Clear() { Entries().clear(); }

}  // namespace backend::BackendRegistry
