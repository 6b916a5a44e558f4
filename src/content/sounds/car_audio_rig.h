#pragma once

namespace content {

/// The sound of a driving scene: the mixer, the reverb keeper, and the car audio controller with one emitter per
/// car sound, riding with the player's car.
void BuildCarAudio();

/// The engine and limiter emitter templates, "audio/engine/<kind>" and "audio/limiter/<kind>".
void RegisterEngineEmitterTemplates();

}  // namespace content
