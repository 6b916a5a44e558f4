/*
 * Keeps a list of callers and leaves the bounce enabled until that list is empty.
 */
#include "game/hud/views/respawn_button_animation.h"

#include <algorithm>

#include "game/hud/views/bounce_attention.h"

void RespawnButtonAnimation::OnCreate() {
    if (BounceAttention* bounce = _bounceAttention.Get()) bounce->SetEnabled(false);
}

void RespawnButtonAnimation::Activate(const void* caller) {
    // A caller is listed once however often it activates, so a single Deactivate releases it.
    if (std::find(_animationCallers.begin(), _animationCallers.end(), caller) == _animationCallers.end())
        _animationCallers.push_back(caller);
    if (BounceAttention* bounce = _bounceAttention.Get()) bounce->SetEnabled(true);
}

void RespawnButtonAnimation::Deactivate(const void* caller) {
    std::erase(_animationCallers, caller);
    if (!_animationCallers.empty()) return;
    if (BounceAttention* bounce = _bounceAttention.Get()) bounce->SetEnabled(false);
}
