#pragma once

#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace framework {

/// The persistent object "ServiceContainer" that carries the framework's services for the whole run.
namespace ServiceContainer {
inline constexpr std::string_view kName = "ServiceContainer";
inline constexpr std::string_view kCanvasName = "ServiceCanvas";
inline constexpr int kCanvasOrder = 32766;  ///< the services' own windows sit over every screen of the game
/// The container, made and kept across scene loads on first need.
engine::Object& gameObject();
/// The services' overlay canvas under the container, made on first need.
engine::RectTransform& canvas();
template <class T>
T& AddComponent() {
    return gameObject().Add<T>();
}
template <class T>
T& AddComponentUI() {
    return canvas().Owner().Add<T>();
}
/// A copy of the template at `path` under the container; nullptr (with an error) when there is none.
engine::Object* Instantiate(std::string_view path);
/// The same on the services' canvas; with `first` the copy goes beneath the canvas's other windows.
engine::Object* InstantiateUI(std::string_view path, bool first);
/// Destroys `object` unless it is the container itself, which logs an error instead.
void Destroy(engine::Object& object, float delay = 0);
}  // namespace ServiceContainer

}  // namespace framework
