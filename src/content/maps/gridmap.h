#pragma once

namespace content {

/// "one gridmap": a proving ground with a 400 m straight that ends at a crash wall, an offset barrier and poles.
void RegisterGridmap();

}  // namespace content
