// A wheel a crash tears off is the wheel the player chose: its tyre as much as its rim.

#include <gtest/gtest.h>

#include "content/cars/wheel_rims.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/car_state/body_mesh.h"
#include "game/shell/save/car_customization_data.h"
#include "game/softbody/collision/simulate_single.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "support/car_scene.h"

namespace {

constexpr int kChosenSet = 3;  ///< a wheel set other than the one car 24 comes with

class TornWheelTyreTest : public testing_support::CarSceneTest {};

/// The meshes the free wheel that stands in for `wheel` draws.
std::vector<const engine::Mesh*> FreeWheelMeshes(const simulateSingle& wheel) {
    // The pointers serve for comparison by address alone and own nothing; a renderer with no mesh
    // set adds a null entry.
    std::vector<const engine::Mesh*> meshes;
    for (engine::MeshRenderer* drawn : wheel.wheelPhys->Owner().GetAllInChildren<engine::MeshRenderer>(true))
        meshes.push_back(drawn->mesh.get());
    return meshes;
}

}  // namespace

TEST_F(TornWheelTyreTest, AWheelTornOffFliesAwayOnTheTyreThePlayerChose) {
    content::RegisterWheelSets();
    Run(0.2);
    bodyMesh& body = *bodyMesh::instance.Get();
    // If the car already wore the chosen set, fitting it might change nothing, and the test could
    // not tell the chosen tyre from the built one.
    ASSERT_NE(body.tyreTypeN, kChosenSet);
    drive::CarController& controller = *car->Get<drive::CarController>();
    const engine::MeshRenderer& mounted =
        *controller.wheels[0]->visual->Find("Tire/rubber")->Get<engine::MeshRenderer>();
    // `mounted` refers to the renderer itself, so reading its mesh later gives whatever it draws
    // then. This pointer keeps the address from before the slot is applied.
    const engine::Mesh* built = mounted.mesh.get();

    CarCustomizationData slot;
    slot.tireN.SetValue(kChosenSet);
    body.SetUpCustomisation(slot);
    ASSERT_NE(mounted.mesh.get(), built) << "the car wears the chosen tyre";

    simulateSingle* front = nullptr;
    // Index 0 has to match `controller.wheels[0]`, since the meshes of the two are compared at the
    // end.
    for (simulateSingle* node : car->GetAllInChildren<simulateSingle>(true))
        if (node->kind == PartKind::wheel && node->idWheel == 0) front = node;
    ASSERT_NE(front, nullptr);
    ASSERT_TRUE(front->wheelPhys);
    front->pullWheel();
    Run(0.1);
    std::vector<const engine::Mesh*> flying = FreeWheelMeshes(*front);
    // Meshes are matched by address, so the free wheel has to share the very mesh the car wears;
    // an equal copy would not count.
    EXPECT_NE(std::find(flying.begin(), flying.end(), mounted.mesh.get()), flying.end())
        << "the torn-off wheel rolls on the tyre the car wore";
    EXPECT_EQ(std::find(flying.begin(), flying.end(), built), flying.end()) << "not on the one it was built with";
}
