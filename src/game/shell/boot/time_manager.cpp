/*
 * Passes straight through to the engine's time scale, keeping no copy.
 */
#include "game/shell/boot/time_manager.h"

#include "engine/core/time.h"

void TimeManager::SetTimeScale(float timeScale) { engine::Time::SetScale(timeScale); }

float TimeManager::GetTimeScale() { return engine::Time::Scale(); }
