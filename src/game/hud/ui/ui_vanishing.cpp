/*
 * Each enable puts the graphics back to their first colours and starts a routine that waits,
 * tweens them to transparent black and deactivates the object. The tweens share an id built from
 * this instance's address, so one call can kill them all.
 */
#include "game/hud/ui/ui_vanishing.h"

#include <fmt/format.h>

#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "packages/tween/tweens.h"

namespace {
const engine::Vec4 kVanished{0, 0, 0, 0};  ///< transparent black
}

std::string UiVanishing::TweenId() const { return fmt::format("vanishing {}", static_cast<const void*>(this)); }

void UiVanishing::OnEnable() {
    // The colours are captured only while the list is empty, so a half-faded colour is not taken
    // for the original.
    if (_startColor.empty()) {
        for (const engine::Ref<engine::Graphic>& graphic : _graphics)
            _startColor.push_back(graphic ? graphic->color : engine::Vec4(1));
    } else {
        for (size_t i = 0; i < _graphics.size() && i < _startColor.size(); ++i)
            if (engine::Graphic* graphic = _graphics[i].Get()) graphic->color = _startColor[i];
    }
    StartRoutine(Vanish());
}

engine::Routine UiVanishing::Vanish() {
    co_await engine::RealSeconds(_vanishingPause);
    tween::Tweens::KillById(TweenId());
    for (const engine::Ref<engine::Graphic>& faded : _graphics) {
        if (!faded) continue;
        engine::Ref<engine::Graphic> graphic = faded;
        tween::Tweens::Colour(
            engine::Ref<engine::Tracked>(faded.Get()), [graphic] { return graphic->color; },
            [graphic](const engine::Vec4& colour) { graphic->color = colour; }, kVanished, _vanishingDuration)
            .SetUnscaled()
            .SetId(TweenId());
    }
    co_await engine::RealSeconds(_vanishingDuration);
    Owner().SetActive(false);
}

void UiVanishing::OnDisable() {
    tween::Tweens::KillById(TweenId());
    // Still active here means that something other than Vanish switched this off, for instance the
    // component alone; the object then goes off too.
    if (Owner().ActiveSelf()) Owner().SetActive(false);
}
