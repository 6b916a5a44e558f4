#pragma once

namespace content {

/// The framework's full-screen curtain ("FadeScreen"): a dark backdrop, a radial fill that sweeps over the screen,
/// and the title and a loading line shown while it is covered.
void RegisterFadeScreen();

}  // namespace content
