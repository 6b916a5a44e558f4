#include "game/hud/ui/shared_slot.h"

#include "engine/scene/object.h"

void SharedSlot::OnEnable() {
    engine::Object* stepsAside = other.Get();
    hidOther_ = stepsAside && stepsAside->ActiveSelf();
    if (hidOther_) stepsAside->SetActive(false);
}

void SharedSlot::OnDisable() {
    if (engine::Object* returns = other.Get(); returns && hidOther_) returns->SetActive(true);
    hidOther_ = false;
}
