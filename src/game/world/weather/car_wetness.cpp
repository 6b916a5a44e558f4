/*
 * Collects the materials of the current car that can look wet, then writes the car's wetness into
 * them on each weather or wetness event. `Gather` has to run before `Refresh` for a new car, since
 * `Refresh` only writes to the list it left.
 */
#include "game/world/weather/car_wetness.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gameplay_manager.h"
#include "game/world/weather/clouds.h"
#include "packages/drive/car_controller.h"

void carWetness::OnCreate() {
    Listen(clouds::OnChangeWeather, &carWetness::Refresh);
    Listen(clouds::OnChangeCarWet, &carWetness::Refresh);
    Listen(gameplayManager::OnCarLoaded, &carWetness::OnCar);
    Listen(gameplayManager::OnChangeCar, &carWetness::OnCar);
}

// Picks up a car that was already loaded before this component began to listen.
void carWetness::OnStart() {
    if (gameplayManager* level = gameplayManager::instance.Get())
        if (engine::Object* car = level->loadedcar.Get()) {
            Gather(*car);
            Refresh();
        }
}

void carWetness::OnCar(drive::CarController& car) {
    Gather(car.Owner());
    Refresh();
}

void carWetness::Gather(engine::Object& car) {
    car_ = car;
    materials_.clear();
    // A car with a live state wets its own paint and glass, with the driver's view and the drone in mind.
    if (car.GetInChildren<bodyMesh>(true)) return;
    for (engine::MeshRenderer* renderer : car.GetAllInChildren<engine::MeshRenderer>(true))
        for (const std::shared_ptr<engine::Material>& material : renderer->materials) {
            if (!material || std::find(wetShaders.begin(), wetShaders.end(), material->shader) == wetShaders.end())
                continue;
            // Renderers may share a material; it is listed once, so each refresh writes it once.
            if (std::find(materials_.begin(), materials_.end(), material) == materials_.end())
                materials_.push_back(material);
        }
}

void carWetness::Refresh() {
    if (!car_) return;
    // The order matters: with the weather at 0.6, no tunnel and no fade, `GetWet` stores 0.6 as
    // the car's wetness, and `GetCarWet` then reads it. Without the first call the car would take
    // the value of an earlier weather.
    clouds::GetWet();  // brings the car's wetness in step with the weather outside a tunnel fade
    float wet = clouds::GetCarWet();
    for (const std::shared_ptr<engine::Material>& material : materials_) material->SetFloat("_Wet", wet);
}
