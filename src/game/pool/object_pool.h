#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class Template;
class Transform;
}  // namespace engine

/// Ready-made copies of effects and road pieces under string tags, made once when the scene starts and handed out
/// on request. A copy is busy while it is switched on and free while it is off: its user gives it back by switching
/// it off (or destroys it, which takes it out of the pool). When every copy of a tag is busy the pool makes one more
/// and keeps it, so a known tag never runs short.
class ObjectPool : public engine::Component {
public:
    /// What the pool keeps under one tag.
    class Pool {
    public:
        Pool(std::string Tag, const engine::Template* Prefab, int Size)
            : _tag(std::move(Tag)), _prefab(Prefab), _size(Size) {}
        /// The same, with the object the copies lie under until first handed out.
        Pool(std::string Tag, const engine::Template* Prefab, int Size, engine::Ref<engine::Object> root)
            : _tag(std::move(Tag)), _prefab(Prefab), _root(root), _size(Size) {}

        const std::string& tag() const { return _tag; }
        const engine::Template* prefab() const { return _prefab; }
        engine::Object* root() const { return _root.Get(); }
        int size() const { return _size; }

    private:
        std::string _tag;
        const engine::Template* _prefab = nullptr;
        engine::Ref<engine::Object> _root;  ///< when empty, the pool makes a holder named after the tag
        int _size = 0;                      ///< copies made up front
    };

    /// The scene's shared pool, for callers that hold none of their own: the first live pool.
    static inline engine::Ref<ObjectPool> instance;

    std::vector<Pool> _pools;                 ///< one per tag, tags unique
    engine::Ref<engine::Object> _poolGORoot;  ///< parent of every holder, when set

    /// A free copy of `tag` (or a new one), under `root` (the scene's top level when none), at `position` and
    /// `rotation`; nullptr, with a warning, for a tag the pool does not keep.
    engine::Object* SpawnFromPool(std::string_view tag, engine::Vec3 position, engine::Quat rotation,
                                  engine::Object* root);
    /// The same, leaving the copy where it was.
    engine::Object* SpawnFromPool(std::string_view tag, engine::Object* root);
    /// Keeps a further tag from now on; a tag the pool already keeps is left as it is.
    void AddObjToPool(std::string Tag, const engine::Template* Prefab, int Size);

    /// The shared pool's copy of `tag`; nullptr, with a warning, when the scene has no pool or it lacks the tag.
    static engine::Object* SpawnShared(std::string_view tag, engine::Vec3 position, engine::Quat rotation);

    /// The copies of `tag` in the order they were made, destroyed ones included until the next request drops them.
    std::vector<engine::Object*> Copies(std::string_view tag) const;

private:
    void OnCreate() override;

    void FillPool();
    /// Drops the destroyed copies of `tag` and gives the live ones, in order.
    std::vector<engine::Object*> CheckNullElement(const std::string& tag);
    engine::Object* Take(std::string_view tag);
    const Pool* Describe(std::string_view tag) const;

    std::map<std::string, engine::Ref<engine::Object>, std::less<>> _poolRoot;
    std::map<std::string, std::deque<engine::Ref<engine::Object>>, std::less<>> _poolDictionary;
};
