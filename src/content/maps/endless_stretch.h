#pragma once

namespace content {

/// "endless stretch": a three-lane road laid segment by segment ahead of the car, with three stand-ins for the
/// opponents of a race ahead and a checkpoint post, both marked on the HUD. Reached with --scene only.
void RegisterEndlessStretch();

}  // namespace content
