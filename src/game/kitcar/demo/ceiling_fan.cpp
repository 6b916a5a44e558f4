/*
 * Turns by minus speed times the frame time, so the pace doesn't depend on the frame rate.
 */
#include "game/kitcar/demo/ceiling_fan.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"

void CeilingFan::OnFrame() { Owner().Rotate({0, -speed * engine::Time::Delta(), 0}); }
