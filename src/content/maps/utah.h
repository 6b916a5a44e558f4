#pragma once

namespace content {

/// "one utah": red-rock desert about 2 km across, with a highway, dirt tracks, a canyon, buttes and jumps.
void RegisterUtah();

}  // namespace content
