#pragma once

namespace content {

/// Builds the app-wide loading overlay, kept for the whole run, and hands it to the scene switches as their cover.
void BuildLoadingScreen();

}  // namespace content
