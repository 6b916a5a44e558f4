#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "packages/soundevents/event_description.h"
#include "packages/soundevents/event_instance.h"

namespace engine {
class AudioBus;
}

namespace soundevents {

/// The game's sound events: descriptions registered by path, instances made from them, buses by path and global
/// parameters. Every instance is updated once a frame before the mix.
namespace SoundEvents {

/// Registers (or replaces) the description under its path.
void Register(EventDescription description);
bool Exists(std::string_view path);
/// A new stopped instance of the event, or an empty reference and an error line for a path nobody registered.
engine::Ref<EventInstance> Create(std::string_view path);
/// Makes now every sound that would be made on first use (crash sounds, for one), so that the frame of a crash does
/// not pay for it; a map calls this while it loads.
void PrepareAll();
/// Starts a released instance at `position`: fire and forget.
void PlayOneShot(std::string_view path, engine::Vec3 position = engine::Vec3(0));

/// The bus at a path: "bus:/" is the master, "bus:/SFX" one of its children, "bus:/Reverb" the reverb return.
/// Made when missing; nullptr for a path that is not a bus path.
engine::AudioBus* Bus(std::string_view path);

/// A value every instance reads when it has none of its own (such as "MainPitch").
void SetGlobalParameter(std::string_view name, float value);
float GlobalParameter(std::string_view name, float fallback = 0);
bool HasGlobalParameter(std::string_view name);

/// Advances every instance by `seconds` and frees released ones that have stopped; a frame system calls it.
void Update(float seconds);
/// Live instances, released ones included.
int InstanceCount();
/// Forgets every instance, description and global parameter (tests).
void Reset();

}  // namespace SoundEvents

}  // namespace soundevents
