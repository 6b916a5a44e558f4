#pragma once

namespace content {

/// "one stones": a mountain road cut into a cliff over a deep valley, where rocks come down onto the road.
void RegisterStones();

}  // namespace content
