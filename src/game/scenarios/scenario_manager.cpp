#include "game/scenarios/scenario_manager.h"

#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/scenarios/fall_rocks_scenario.h"
#include "game/scenarios/run_for_life_scenario.h"
#include "game/scenarios/truck_scenario.h"
#include "game/scenarios/two_trucks_scenario.h"
#include "game/scenarios/wipe_out_scenario.h"

void scenarioManager::OnCreate() {
    if (pauseOnStart) engine::Time::SetScale(0);
}

void scenarioManager::startScenario() {
    engine::Time::SetScale(1);
    if (engine::Object* overlay = overlayUI.Get()) overlay->SetActive(false);
    if (engine::Object* camera = defCam.Get()) camera->SetActive(true);
}

void scenarioManager::repair() {
    if (truckScenario* truck = scenarioTruck.Get()) truck->repair();
    if (runForLifeScenario* run = scenarioRunForLife.Get()) run->repair();
    if (wipeOutScenario* wipeOut = scenarioWipeOut.Get()) wipeOut->repair();
    if (twoTrucksScenario* twoTrucks = scenarioTwoTrucks.Get()) twoTrucks->repair();
    if (fallRocksScenario* rocks = scenarioFallRocks.Get()) rocks->repair();
}

void scenarioManager::RepairIfPresent() {
    if (scenarioManager* manager = instance.Get()) manager->repair();
}
