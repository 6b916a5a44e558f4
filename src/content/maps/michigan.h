#pragma once

namespace content {

/// "one michigan": forested hills about 1.6 km across, with a river that runs into a lake, mud, and a rally stage.
void RegisterMichigan();

}  // namespace content
