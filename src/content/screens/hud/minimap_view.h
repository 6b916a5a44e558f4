#pragma once

namespace engine {
class Object;
}

namespace content {

/// The minimap in the HUD's top left corner, under the survival meter: the map's picture moving under the car's
/// arrow inside a rounded frame. A tap on it pauses the game. Maps without a picture show none.
engine::Object& BuildMinimap(engine::Object& screen);

}  // namespace content
