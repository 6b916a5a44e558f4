#include "game/damage/meter/indicator_damage.h"

#include "engine/core/time.h"
#include "game/damage/parts/engine_joint.h"
#include "game/softbody/collision/collision_manager.h"

void indicatorDamage::OnStart() {
    damage.fill(0);
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->JoinDamageIndicator(*this);
    shown = false;
    _deactivationActive = true;
}

void indicatorDamage::setPartDamage(DamageMark mark, int level) {
    int n = static_cast<int>(mark);
    if (n < 0 || n >= kParts || level <= damage[static_cast<size_t>(n)]) return;
    damage[static_cast<size_t>(n)] = level;
    shown = true;
}

void indicatorDamage::OnFrame() {
    if (!shown || !_deactivationActive) return;
    time -= engine::Time::Delta();
    if (time > 0) return;
    shown = false;
    time = max;
}

void indicatorDamage::repair() {
    damage.fill(0);
    shown = false;
    _deactivationActive = true;
    _engineBounceAttention = false;
}

void indicatorDamage::NotifyKillEngine() {
    shown = true;
    time = max;
    if (IsCanStartEngine()) return;
    _engineBounceAttention = true;
    _deactivationActive = false;
}

bool indicatorDamage::IsCanStartEngine() const {
    engineJoint* block = engineJoint::instance.Get();
    return !block || !block->engineKilled;
}
