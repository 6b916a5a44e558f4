#pragma once

namespace content {

/// The template of the card local ads are drawn as.
void RegisterAdCard();

}  // namespace content
