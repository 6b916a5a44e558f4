#pragma once

namespace engine {
class Object;
}
class KitCarController;

namespace content::kitcar {

/// The kit car's dashboard at the bottom of the screen, fed from `car`, and a restart button at the top right.
void BuildKitDashboard(KitCarController& car);

}  // namespace content::kitcar
