#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

/// An object template: a builder that fills a fresh object, registered under a resource path.
class Template {
public:
    std::string path;
    std::function<void(Object& root)> build;
};

/// Templates and assets by resource path. Registration is explicit; content registers everything at start.
namespace Resources {
void RegisterTemplate(std::string path, std::function<void(Object& root)> build);
const Template* FindTemplate(std::string_view path);

/// An asset made on first load and cached until `Unload`.
template <class T>
void Register(std::string path, std::function<std::shared_ptr<T>()> make);
template <class T>
std::shared_ptr<T> Load(std::string_view path);
void Unload(std::string_view path);
/// Lets go of every loaded asset that nothing but the cache holds; returns how many. Registrations stay, so a
/// later load makes the asset afresh.
int UnloadUnused();
/// Forgets the asset at `path` altogether: loading it afterwards finds nothing until it is registered again.
void Unregister(std::string_view path);
/// The paths of the assets of type `T` registered under `folder` ("Sounds/NonLanguage/"), in path order.
template <class T>
std::vector<std::string> PathsUnder(std::string_view folder);

/// The text of a file under the game's data folder, or nothing when absent.
std::optional<std::string> ReadText(std::string_view path);
/// The data folder (the source tree's data/ when built; CRUMPLE_DATA overrides).
std::string DataFolder();

namespace detail {
void RegisterAny(std::string path, std::function<std::shared_ptr<void>()> make, const std::type_info& type);
std::shared_ptr<void> LoadAny(std::string_view path, const std::type_info& type);
std::vector<std::string> PathsUnder(std::string_view folder, const std::type_info& type);
}  // namespace detail

template <class T>
void Register(std::string path, std::function<std::shared_ptr<T>()> make) {
    detail::RegisterAny(
        std::move(path), [make = std::move(make)]() -> std::shared_ptr<void> { return make(); }, typeid(T));
}
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(detail::LoadAny(path, typeid(T)));
}
template <class T>
std::vector<std::string> PathsUnder(std::string_view folder) {
    return detail::PathsUnder(folder, typeid(T));
}
}  // namespace Resources

/// A new object built from a template; creation and enabling run after the whole builder has run.
Object& Instantiate(const Template& from, Object* parent = nullptr);
/// The template at `path`, or nullptr with an error logged.
Object* Instantiate(std::string_view path, Object* parent = nullptr);
/// A fresh copy of the template `original` was made from, or nullptr with an error when it has none.
Object* Instantiate(const Object& original, Object* parent = nullptr);

}  // namespace engine
