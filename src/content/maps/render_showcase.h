#pragma once

namespace content {

/// "render showcase": a sunlit lot with a glossy car body, glass, chrome and props, for judging the renderer.
void RegisterRenderShowcase();

}  // namespace content
