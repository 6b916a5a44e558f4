/*
 * Keeps two registries keyed by path, one of object builders and one of typed assets, and turns
 * their entries into live objects and cached values. Registering runs nothing: an asset is made on
 * its first load and then shared, while a template's builder runs afresh for each instance.
 * Instantiating builds an object while it is held inactive, places it under its parent and only
 * then activates it. No lock is taken here, so calls must not overlap between threads.
 */
#include "engine/scene/resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {
struct Asset {
    std::function<std::shared_ptr<void>()> make;
    const std::type_info* type = nullptr;
    std::shared_ptr<void> loaded;
};
struct Registry {
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::map<std::string, Asset, std::less<>> assets;
};
Registry& Registered() {
    static Registry& registry = *new Registry;
    return registry;
}
}  // namespace

namespace Resources {

void RegisterTemplate(std::string path, std::function<void(Object& root)> build) {
    auto& slot = Registered().templates[path];
    // Registering a path again refills the same Template, so pointers from FindTemplate and the
    // origins of living objects stay valid and lead to the new builder.
    if (!slot) slot = std::make_unique<Template>();
    slot->path = std::move(path);
    slot->build = std::move(build);
}

const Template* FindTemplate(std::string_view path) {
    auto& templates = Registered().templates;
    auto found = templates.find(path);
    return found == templates.end() ? nullptr : found->second.get();
}

void Unload(std::string_view path) {
    auto& assets = Registered().assets;
    // Only the cache's share is dropped: whoever still holds the asset keeps it, and the next load
    // makes a second, separate one.
    if (auto found = assets.find(path); found != assets.end()) found->second.loaded.reset();
}

int UnloadUnused() {
    int released = 0;
    // One pass in path order: if "b" holds "a", then "a" still has two owners when it is visited
    // and goes only in the next call.
    for (auto& [path, asset] : Registered().assets)
        if (asset.loaded && asset.loaded.use_count() == 1) {
            asset.loaded.reset();
            ++released;
        }
    return released;
}

void Unregister(std::string_view path) {
    auto& assets = Registered().assets;
    if (auto found = assets.find(path); found != assets.end()) assets.erase(found);
}

std::string DataFolder() {
    if (const char* overridden = std::getenv("CRUMPLE_DATA")) return overridden;
    return CRUMPLE_DATA_DIR;
}

std::optional<std::string> ReadText(std::string_view path) {
    if (path.find("..") != std::string_view::npos) {
        Log::Error("Resource path '{}' may not leave the data folder", path);
        return std::nullopt;
    }
    std::ifstream file(DataFolder() + "/" + std::string(path), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

namespace detail {
void RegisterAny(std::string path, std::function<std::shared_ptr<void>()> make, const std::type_info& type) {
    Asset& asset = Registered().assets[path];
    asset.make = std::move(make);
    asset.type = &type;
    asset.loaded.reset();
}

std::shared_ptr<void> LoadAny(std::string_view path, const std::type_info& type) {
    auto& assets = Registered().assets;
    auto found = assets.find(path);
    if (found == assets.end()) return nullptr;
    Asset& asset = found->second;
    // The types must match exactly, a base class does not do, because Load casts the untyped
    // pointer straight to T.
    if (*asset.type != type) {
        Log::Error("Resource '{}' is a {}, not a {}", path, Demangle(asset.type->name()), Demangle(type.name()));
        return nullptr;
    }
    if (!asset.loaded) {
        try {
            // A make that throws leaves the cache empty, so the next load tries again.
            asset.loaded = asset.make();
        } catch (const std::exception& e) {
            Log::Error("Making resource '{}' failed: {}", path, e.what());
        }
    }
    return asset.loaded;
}

std::vector<std::string> PathsUnder(std::string_view folder, const std::type_info& type) {
    std::vector<std::string> paths;
    auto& assets = Registered().assets;
    // Paths with a common prefix lie side by side in the sorted map. The match is on characters:
    // "Sounds" without a slash also takes in "SoundsOld/x".
    for (auto it = assets.lower_bound(folder); it != assets.end() && it->first.starts_with(folder); ++it)
        if (*it->second.type == type) paths.push_back(it->first);
    return paths;
}
}  // namespace detail

}  // namespace Resources

Object& Instantiate(const Template& from, Object* parent) {
    Runtime& runtime = Runtime::Get();
    std::string_view path = from.path;
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    Object& root = runtime.Create(name, nullptr, true);
    root.origin_ = &from;
    try {
        // A builder that throws does not undo the object: what it had built so far is still
        // placed, activated and returned.
        if (from.build) from.build(root);
    } catch (const std::exception& e) {
        Log::Error("{} while building '{}': {}", Demangle(typeid(e).name()), from.path, e.what());
    }
    if (parent) runtime.Reparent(root, parent, false);
    runtime.Activate(root);
    return root;
}

Object* Instantiate(std::string_view path, Object* parent) {
    const Template* from = Resources::FindTemplate(path);
    if (!from) {
        Log::Error("No template at '{}'", path);
        return nullptr;
    }
    return &Instantiate(*from, parent);
}

Object* Instantiate(const Object& original, Object* parent) {
    if (!original.Origin()) {
        Log::Error("'{}' was not made from a template and cannot be copied", original.name);
        return nullptr;
    }
    // The builder runs again, so changes made to the original since it was built are not carried
    // over.
    return &Instantiate(*original.Origin(), parent);
}

}  // namespace engine
