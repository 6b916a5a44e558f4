#include "game/world/weather/car_wetness.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"
#include "game/world/weather/clouds.h"
#include "packages/drive/car_controller.h"

void carWetness::OnEnable() {
    clouds::OnChangeWeather.Add(this, &carWetness::Refresh);
    clouds::OnChangeCarWet.Add(this, &carWetness::Refresh);
    gameplayManager::OnCarLoaded.Add(this, &carWetness::OnCar);
    gameplayManager::OnChangeCar.Add(this, &carWetness::OnCar);
}

void carWetness::OnDisable() {
    clouds::OnChangeWeather.Remove(this, &carWetness::Refresh);
    clouds::OnChangeCarWet.Remove(this, &carWetness::Refresh);
    gameplayManager::OnCarLoaded.Remove(this, &carWetness::OnCar);
    gameplayManager::OnChangeCar.Remove(this, &carWetness::OnCar);
}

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
    for (engine::MeshRenderer* renderer : car.GetAllInChildren<engine::MeshRenderer>(true))
        for (const std::shared_ptr<engine::Material>& material : renderer->materials) {
            if (!material || std::find(wetShaders.begin(), wetShaders.end(), material->shader) == wetShaders.end())
                continue;
            if (std::find(materials_.begin(), materials_.end(), material) == materials_.end())
                materials_.push_back(material);
        }
}

void carWetness::Refresh() {
    if (!car_) return;
    clouds::GetWet();  // brings the car's wetness in step with the weather outside a tunnel fade
    float wet = clouds::GetCarWet();
    for (const std::shared_ptr<engine::Material>& material : materials_) material->SetFloat("_Wet", wet);
}
