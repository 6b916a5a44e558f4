#pragma once

#include <string_view>

#include "engine/scene/object.h"

namespace framework {

/// The persistent object "ServiceContainer" that carries the framework's services for the whole run.
namespace ServiceContainer {
inline constexpr std::string_view kName = "ServiceContainer";
/// The container, made and kept across scene loads on first need.
engine::Object& GameObject();
template <class T>
T& AddComponent() {
    return GameObject().Add<T>();
}
/// A copy of the template at `path` under the container; nullptr (with an error) when there is none.
engine::Object* Instantiate(std::string_view path);
/// Destroys `object` unless it is the container itself, which logs an error instead.
void Destroy(engine::Object& object, float delay = 0);
}  // namespace ServiceContainer

}  // namespace framework
