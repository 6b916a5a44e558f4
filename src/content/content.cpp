#include "content/content.h"

#include "content/cars/car_catalogue_entries.h"
#include "engine/scene/scene.h"

namespace content {

void RegisterAll() {
    // The boot scene; the game shell fills it.
    engine::Scenes::Register("InitScene", [](engine::Scene&) {});
    RegisterCarCatalogue();
}

}  // namespace content
