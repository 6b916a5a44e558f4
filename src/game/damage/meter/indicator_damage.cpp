/*
 * Keeps a damage level per part, colours its picture and decides when the whole view is visible. A
 * worsening part shows the view and OnFrame hides it when the countdown ends. A dead engine
 * switches that countdown off through _deactivationActive, and repair switches it on again.
 */
#include "game/damage/meter/indicator_damage.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/damage/parts/engine_joint.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/views/bounce_attention.h"
#include "game/hud/views/respawn_button_animation.h"
#include "game/level/car_state/body_mesh.h"
#include "game/softbody/collision/collision_manager.h"

void indicatorDamage::OnStart() {
    damage.fill(0);
    for (int n = 0; n < kParts; ++n) Paint(n);
    if (CollisionManager* manager = CollisionManager::instance.Get()) manager->JoinDamageIndicator(*this);
    Show(false);
    _deactivationActive = true;
    if (BounceAttention* bounce = _engineBounceAttention.Get()) bounce->SetEnabled(false);
}

void indicatorDamage::Show(bool visible) {
    shown = visible;
    // The state is kept in shown even without a view; SetActive is called only on a real change.
    if (engine::Object* shownView = view.Get(); shownView && shownView->ActiveSelf() != visible)
        shownView->SetActive(visible);
}

void indicatorDamage::Paint(int part) {
    // A level outside 0 to 2 is stored as given but painted with the nearest colour.
    if (engine::Image* image = damageParts[static_cast<size_t>(part)].Get())
        image->color = damageCol[static_cast<size_t>(std::clamp(damage[static_cast<size_t>(part)], 0, 2))];
}

void indicatorDamage::setPartDamage(DamageMark mark, int levelDamage) {
    int n = static_cast<int>(mark);
    // A part at 1 ignores another 1 and does not show the view; a 2 passes.
    if (n < 0 || n >= kParts || levelDamage <= damage[static_cast<size_t>(n)]) return;
    damage[static_cast<size_t>(n)] = levelDamage;
    Paint(n);
    // The countdown is not restarted: with 2 s left, the view still hides in 2 s.
    Show(true);
}

void indicatorDamage::OnFrame() {
    if (!shown || !_deactivationActive) return;
    time -= engine::Time::Delta();
    if (time > 0) return;
    Show(false);
    time = max;
}

void indicatorDamage::repair() {
    damage.fill(0);
    for (int n = 0; n < kParts; ++n) Paint(n);
    Show(false);
    _deactivationActive = true;
    BounceEngine(false);
}

void indicatorDamage::BounceEngine(bool on) {
    engineDead_ = on;
    if (BounceAttention* bounce = _engineBounceAttention.Get()) bounce->SetEnabled(on);
    GameplayUiHolder* hud = GameplayUiHolder::Instance.Get();
    if (RespawnButtonAnimation* button = hud ? hud->RespawnButtonAnimation.Get() : nullptr) {
        if (on)
            button->Activate(this);
        else
            button->Deactivate(this);
    }
}

void indicatorDamage::NotifyKillEngine() {
    Show(true);
    time = max;
    // The engine block must already be marked as killed when this is called; otherwise the view is
    // only shown for its usual time.
    if (IsCanStartEngine()) return;
    _deactivationActive = false;
    // Repeated calls for the same death stop here, so the bounce and the notice start once.
    if (engineDead_) return;
    BounceEngine(true);
    bodyMesh::ShowMessage(kEngineDeadMessage);
}

bool indicatorDamage::IsCanStartEngine() const {
    engineJoint* block = engineJoint::instance.Get();
    return !block || !block->engineKilled;
}
