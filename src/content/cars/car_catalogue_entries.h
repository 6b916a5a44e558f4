#pragma once

namespace content {

/// Puts every car's catalogue record into the car catalogue, in catalogue order.
void RegisterCarCatalogue();

}  // namespace content
