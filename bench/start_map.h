#pragma once

#include "engine/scene/loop.h"
#include "playtest/script.h"

/// Starts `scene` afresh with car 24 on `slot`, at `fps` frames a second and the performance mode off (500 physics
/// steps a second); false when it did not start.
inline bool StartMap(const char* scene, playtest::Settings& settings, int fps, int slot = 0) {
    settings.scene = scene;
    settings.slot = slot;
    settings.fps = fps;
    settings.performanceModeGiven = true;
    engine::Loop::Reset();
    playtest::SetUpGame(settings, "");
    return playtest::StartGame(settings);
}
