#pragma once

namespace content {

/// The look of the testers' overlay that the developer menu switches on.
void RegisterTestHelperOverlay();

}  // namespace content
