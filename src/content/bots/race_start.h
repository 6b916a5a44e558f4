#pragma once

namespace engine {
class Object;
}
class HotStart;

namespace content {

/// The flying start of a race against bots, on `holder`: the player's car rolls off the line at a lively town speed,
/// as if it had come up to the start, rather than at the component's own figure.
HotStart& AddRaceHotStart(engine::Object& holder);

}  // namespace content
