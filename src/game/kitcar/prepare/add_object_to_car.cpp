/*
 * Fits each car below its object with a fuel tank look and component. The tank is found through
 * the body: its parent is searched for the "gasTank" object.
 */
#include "game/kitcar/prepare/add_object_to_car.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/damage/visuals/gas_tank.h"
#include "game/level/car_state/body_mesh.h"

int addObjectToCar::addAll() {
    int fitted = 0;
    for (engine::Object* car : Owner().Children()) {
        bodyMesh* body = car->GetInChildren<bodyMesh>(true);
        // A missing link anywhere in this chain ends as a null `look`, so one test below covers
        // them all and only that car is skipped.
        engine::Object* holder = body ? body->Owner().Parent() : nullptr;
        engine::Object* tank = holder ? holder->Find("gasTank") : nullptr;
        engine::MeshRenderer* look = tank ? tank->Get<engine::MeshRenderer>() : nullptr;
        if (!look) {
            engine::Log::Warning("[addObjectToCar] {}: no drawn \"gasTank\" beside the body", car->name);
            continue;
        }
        look->materials = {mat1};
        engine::Object& backing = engine::NewObject("gsBkg", tank);
        backing.Add<engine::MeshRenderer>([&](engine::MeshRenderer& copy) {
            // The backing draws the tank's own mesh with another material.
            copy.mesh = look->mesh;
            copy.materials = {mat2};
        });
        // A tank that already has the component keeps it as it is.
        if (!tank->Get<gasTank>()) tank->Add<gasTank>([&](gasTank& fuel) { fuel.mesh = look; });
        ++fitted;
    }
    return fitted;
}
