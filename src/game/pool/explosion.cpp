#include "game/pool/explosion.h"

#include "engine/scene/object.h"

void Explosion::OnEnable() { StartRoutine(GiveBack()); }

engine::Routine Explosion::GiveBack() {
    co_await engine::Seconds(_lifetime);
    Owner().SetActive(false);
}
