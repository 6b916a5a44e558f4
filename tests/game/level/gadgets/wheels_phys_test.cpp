// The wheels handed to the body mesh: a disc material of its own for each wheel, for the body mesh to light.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/layers/game_layers.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gadgets/wheels_phys.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
// Checks that each wheel gets a disc material of its own, shared with the body mesh, so that one
// disc can glow without the others. Four wheels start out with the same two materials; a frame
// then makes the copies, hands them to the body mesh and moves the tyres to the car parts layer.
// The handover is repeated when the body mesh's list is found empty.
constexpr double kFrame = 1.0 / 60;
class WheelsPhysTest : public testing_support::EngineTest {};
}  // namespace

TEST_F(WheelsPhysTest, EachDiscGetsItsOwnUnlitMaterialForTheBodyMeshAndTheTyresJoinTheCarsParts) {
    auto shared = std::make_shared<Material>("standard");
    auto rubber = std::make_shared<Material>("standard");
    Object& car = NewObject("car");
    bodyMesh& body = NewObject("body", &car).Add<bodyMesh>();
    std::vector<Object*> tyres;
    // Slot 1 is the second entry of each renderer's materials, where the loop below puts the
    // shared disc material.
    wheelsPhys& set = car.Add<wheelsPhys>([](wheelsPhys& s) { s.discSlot = 1; });
    for (int i = 0; i < 4; ++i) {
        Object& disc = NewObject("disc", &car);
        set.wheels.emplace_back(disc.Add<MeshRenderer>([&](MeshRenderer& r) { r.materials = {rubber, shared}; }));
        tyres.push_back(&NewObject("rubber", &car));
        set.rubbers.emplace_back(tyres.back());
    }
    Frames(1, kFrame);
    ASSERT_EQ(body.discSeparateWheels.size(), 4u);
    // A set of pointers drops duplicates, so it reaches four only if no two wheels share a copy.
    std::set<Material*> distinct;
    for (size_t i = 0; i < 4; ++i) {
        Material* disc = body.discSeparateWheels[i].get();
        distinct.insert(disc);
        EXPECT_EQ(set.wheels[i]->materials[1].get(), disc) << "the disc draws with the material the body mesh lights";
        EXPECT_EQ(set.wheels[i]->materials[0], rubber) << "the rest of the wheel keeps the shared one";
        // Black emission means the disc starts without any glow.
        EXPECT_EQ(disc->GetColor("_EmissionColor"), Vec4(0, 0, 0, 1));
        EXPECT_EQ(tyres[i]->Layer(), gameLayers::kCarParts);
    }
    EXPECT_EQ(distinct.size(), 4u);
    // The original must not be among the copies, or lighting one wheel would light whatever else
    // draws with it.
    EXPECT_FALSE(distinct.count(shared.get()));
    // A body mesh that lost them gets them again.
    body.discSeparateWheels.clear();
    Frames(1, kFrame);
    EXPECT_EQ(body.discSeparateWheels.size(), 4u);
}
