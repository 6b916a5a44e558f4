/*
 * Keeps meteors for reuse, with the active flag as the record of which are free: the pool hands
 * out one that is off, the caller switches it on, and the meteor's own timer switches it off
 * again.
 */
#include "game/arena/meteors/meteors_pool.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace arena {

engine::Routine Meteor::SwitchOffLater() {
    co_await engine::Seconds(_lifeTime);
    Owner().SetActive(false);
}

Meteor* MeteorsPool::Make() {
    if (!_meteorPrefab) {
        engine::Log::Error("[MeteorsPool] {} has no meteor template: no meteor is made", Owner().name);
        return nullptr;
    }
    engine::Object& copy = engine::Instantiate(*_meteorPrefab, &Owner());
    // Off before it joins the list, since off is what marks it as free.
    copy.SetActive(false);
    Meteor* meteor = copy.Get<Meteor>();
    if (!meteor) {
        engine::Log::Error("[MeteorsPool] the template {} is no meteor", _meteorPrefab->path);
        engine::Destroy(copy);
        return nullptr;
    }
    _meteors.emplace_back(meteor);
    return meteor;
}

void MeteorsPool::WarmUp() {
    for (int i = 0; i < _initialMeteorsCount; ++i)
        if (!Make()) return;
}

Meteor* MeteorsPool::GetMeteor() {
    // Nothing is reserved here: until the caller switches the meteor on, another call can return
    // the same one.
    for (const engine::Ref<Meteor>& each : _meteors)
        if (Meteor* meteor = each.Get(); meteor && !meteor->Owner().ActiveSelf()) return meteor;
    return Make();
}

}  // namespace arena
