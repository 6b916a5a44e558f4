#pragma once

#include <algorithm>
#include <vector>

namespace engine {

/// The enabled components of one kind that the renderer walks each frame (renderers, cameras, lights,
/// emitters), in the order they were enabled.
template <class T>
struct EnabledSet {
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) { std::erase(Items(), item); }
};

}  // namespace engine
