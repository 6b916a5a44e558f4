#pragma once

namespace engine {
class Object;
}

namespace content {

/// The air-flow view of a driving scene: lines of air streaming over the player's car, coloured where its shape
/// turns sharply, and a button under the record button that shows and hides them.
void BuildFlowView(engine::Object& hud);

}  // namespace content
