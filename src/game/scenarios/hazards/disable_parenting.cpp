/*
 * Makes its collider a trigger at creation, then detaches its object from the parent when a
 * collider with a listed tag enters.
 */
#include "game/scenarios/hazards/disable_parenting.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"

void DisableParenting::OnCreate() {
    if (!_triggerCollider) _triggerCollider = Owner().Get<engine::Collider>();
    if (engine::Collider* trigger = _triggerCollider.Get())
        trigger->SetTrigger(true);
    else
        engine::Log::Warning("[DisableParenting] Триггер-коллайдер не найден на объекте " + Owner().name +
                             ". Пожалуйста, добавьте Collider.");
}

void DisableParenting::OnTriggerEnter(engine::Collider& other) {
    if (_triggerTags.empty()) return;
    engine::Object& toucher = other.Owner();
    // The tag compared is that of the collider's own object; tags on its parents do not count.
    if (std::find(_triggerTags.begin(), _triggerTags.end(), toucher.tag) == _triggerTags.end()) return;
    engine::Object* parent = Owner().Parent();
    // Once detached the object has no parent, so later touches end here.
    if (!parent) return;
    engine::Log::Info("[DisableParenting] Объект " + Owner().name + " отсоединен от родителя " + parent->name +
                      " по триггеру от " + toucher.name + ".");
    Owner().SetParent(nullptr, true);
}
