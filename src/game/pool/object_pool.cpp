#include "game/pool/object_pool.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/pool/pool_object.h"

using engine::Object;

static bool Gone(const engine::Ref<Object>& copy) { return !copy || copy->Destroying(); }

void ObjectPool::OnCreate() {
    if (!instance) instance = this;
    FillPool();
}

void ObjectPool::FillPool() {
    for (const Pool& pool : _pools) {
        if (_poolDictionary.contains(pool.tag())) {
            engine::Log::Warning("[ObjectPool] The tag " + pool.tag() + " is kept twice; the first keeps it");
            continue;
        }
        std::deque<engine::Ref<Object>> copies;
        Object* holder = pool.root();
        if (!holder) holder = &engine::NewObject(pool.tag());
        if (Object* top = _poolGORoot.Get()) holder->SetParent(top);
        _poolRoot[pool.tag()] = holder;
        if (!pool.prefab() && pool.size() > 0)
            engine::Log::Warning("[ObjectPool] The pool with tag " + pool.tag() + " has no template; it stays empty");
        for (int i = 0; pool.prefab() && i < pool.size(); ++i) {
            Object& copy = engine::Instantiate(*pool.prefab());
            copy.name += "  " + std::to_string(i);
            copy.SetParent(holder);
            copy.SetActive(false);
            copies.emplace_back(&copy);
        }
        _poolDictionary[pool.tag()] = std::move(copies);
    }
}

void ObjectPool::AddObjToPool(std::string Tag, const engine::Template* Prefab, int Size) {
    if (_poolDictionary.contains(Tag)) return;
    _pools.emplace_back(Tag, Prefab, Size);
    Object& holder = engine::NewObject(Tag, _poolGORoot.Get());
    _poolRoot[Tag] = &holder;
    std::deque<engine::Ref<Object>> copies;
    for (int i = 0; Prefab && i < Size; ++i) {
        // Switched on first, so that each copy's creation and enabling have run once even from a template that is
        // stored switched off.
        Object& copy = engine::Instantiate(*Prefab);
        copy.SetActive(true);
        copy.name += "  " + std::to_string(i);
        copy.SetParent(&holder);
        copies.emplace_back(&copy);
        copy.SetActive(false);
    }
    _poolDictionary[Tag] = std::move(copies);
}

const ObjectPool::Pool* ObjectPool::Describe(std::string_view tag) const {
    for (const Pool& pool : _pools)
        if (pool.tag() == tag) return &pool;
    return nullptr;
}

std::vector<Object*> ObjectPool::CheckNullElement(const std::string& tag) {
    std::deque<engine::Ref<Object>>& queue = _poolDictionary[tag];
    std::vector<Object*> live;
    bool dropped = false;
    for (const engine::Ref<Object>& copy : queue) {
        if (Gone(copy))
            dropped = true;
        else
            live.push_back(copy.Get());
    }
    if (dropped) queue.assign(live.begin(), live.end());
    return live;
}

Object* ObjectPool::Take(std::string_view tag) {
    auto found = _poolDictionary.find(tag);
    if (found == _poolDictionary.end()) {
        engine::Log::Warning("Pool with tag " + std::string(tag) + " dosn't exist");
        return nullptr;
    }
    const std::string key = found->first;
    std::vector<Object*> copies = CheckNullElement(key);
    for (Object* copy : copies)
        if (!copy->ActiveSelf()) return copy;
    const Pool* pool = Describe(key);
    if (!pool || !pool->prefab()) {
        engine::Log::Warning("[ObjectPool] Every copy of " + key + " is busy and there is no template for another");
        return nullptr;
    }
    Object& made = engine::Instantiate(*pool->prefab());
    if (Object* holder = _poolRoot[key].Get()) made.SetParent(holder);
    _poolDictionary[key].emplace_back(&made);
    return &made;
}

static void TellSpawned(Object& copy) {
    for (const auto& component : copy.Components())
        if (auto* listener = dynamic_cast<IPoolObject*>(component.get()); listener && !component->Destroying()) {
            listener->OnObjectSpawn();
            return;
        }
}

Object* ObjectPool::SpawnFromPool(std::string_view tag, engine::Vec3 position, engine::Quat rotation,
                                  engine::Object* root) {
    Object* copy = Take(tag);
    if (!copy) return nullptr;
    copy->SetParent(root);
    copy->SetActive(true);
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    TellSpawned(*copy);
    return copy;
}

Object* ObjectPool::SpawnFromPool(std::string_view tag, engine::Object* root) {
    Object* copy = Take(tag);
    if (!copy) return nullptr;
    copy->SetParent(root);
    copy->SetActive(true);
    TellSpawned(*copy);
    return copy;
}

Object* ObjectPool::SpawnShared(std::string_view tag, engine::Vec3 position, engine::Quat rotation) {
    ObjectPool* pool = instance.Get();
    if (!pool) {
        engine::Log::Warning("[ObjectPool] No pool in the scene to take a " + std::string(tag) + " from");
        return nullptr;
    }
    return pool->SpawnFromPool(tag, position, rotation, nullptr);
}

std::vector<Object*> ObjectPool::Copies(std::string_view tag) const {
    std::vector<Object*> copies;
    if (auto found = _poolDictionary.find(tag); found != _poolDictionary.end())
        for (const engine::Ref<Object>& copy : found->second) copies.push_back(copy.Get());
    return copies;
}
