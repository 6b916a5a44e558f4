// The paint shop's display car: which renderers wear the paint, the rims' one shared material, and the combined
// collider in world space that decal placement aims at.

#include "game/garage/paint/paint_holder.h"

#include <gtest/gtest.h>

#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "support/engine_test.h"

using namespace engine;

namespace {

/// A 2 x 2 m square facing -z in sub-mesh `slot` (the others empty), UVs over the whole layout.
std::shared_ptr<Mesh> Square(int slot) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->normals.assign(4, Vec3(0, 0, -1));
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Material i draws sub-mesh i, so for `slot` 1 the square lies in sub-mesh 1 and sub-mesh 0
    // stays empty, as on a body whose first material covers other geometry.
    mesh->subMeshes.resize(static_cast<size_t>(slot) + 1);
    mesh->subMeshes[static_cast<size_t>(slot)] = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// The three materials are told apart by pointer, so a test can see whether a renderer still wears
// the very same one or a copy.
class PaintHolderTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<Material> paint = std::make_shared<Material>("car_paint");
    std::shared_ptr<Material> glass = std::make_shared<Material>("glass");
    std::shared_ptr<Material> rim = std::make_shared<Material>("standard");

    // Hangs a new renderer under `car` and returns it, so that a caller can still move the part
    // through its Owner().
    MeshRenderer& Part(Object& car, const std::string& name, std::shared_ptr<Mesh> mesh,
                       std::vector<std::shared_ptr<Material>> materials) {
        Object& part = NewObject(name, &car);
        MeshRenderer& drawn = part.Add<MeshRenderer>();
        drawn.mesh = std::move(mesh);
        drawn.materials = std::move(materials);
        return drawn;
    }
};

}  // namespace

TEST_F(PaintHolderTest, FindsThePaintTheRimsAndTheTyres) {
    Object& car = NewObject("display car");
    // The car stays inactive while its parts and bodyPaint are filled in: the holder sorts the
    // parts when the car is activated, and the lists are read straight after that.
    car.SetActive(false);
    Part(car, "body", Square(1), {glass, paint});
    Part(car, "door", Square(0), {paint});
    Part(car, "window", Square(0), {glass});
    for (const char* wheel : {"Rim FL", "Rim FR", "Rim RL", "Rim RR", "Rim spare"}) Part(car, wheel, Square(0), {rim});
    // The tyre wears the rim material and still has to land in paintTires, so the parts are sorted
    // by object name and not by material.
    Part(car, "Rubber FL", Square(0), {rim});
    paintHolder& holder = car.Add<paintHolder>();
    holder.bodyPaint = paint;
    car.SetActive(true);

    ASSERT_EQ(holder.paintParts.size(), 2u);
    EXPECT_EQ(holder.paintParts[0]->Owner().name, "body");
    // Each id is the index of the paint among its part's materials: 1 for the body's {glass,
    // paint}, 0 for the door's {paint}. setMainMat writes to that index, which is why the body
    // keeps its glass.
    EXPECT_EQ(holder.paintPartsId, (std::vector<int>{1, 0}));
    ASSERT_EQ(holder.paintRims.size(), 5u);
    EXPECT_EQ(holder.paintTires.size(), 1u);
    ASSERT_TRUE(holder.rimMat);
    EXPECT_NE(holder.rimMat, rim) << "the rims get a copy of their own";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(holder.paintRims[static_cast<size_t>(i)]->materials[0], holder.rimMat);
    EXPECT_EQ(holder.paintRims[4]->materials[0], rim) << "only the first four share it";

    auto own = std::make_shared<Material>("car_paint");
    holder.setMainMat(own);
    EXPECT_EQ(holder.paintParts[0]->materials[1], own);
    EXPECT_EQ(holder.paintParts[0]->materials[0], glass);
    EXPECT_EQ(holder.paintParts[1]->materials[0], own);
}

TEST_F(PaintHolderTest, TheCombinedColliderIsInWorldSpaceWhereverTheCarStands) {
    Object& car = NewObject("display car");
    car.SetActive(false);
    car.SetPosition({10, 0, 5});
    Part(car, "door", Square(0), {paint}).Owner().SetLocalPosition({0, 1, 0});
    Part(car, "no paint slot", Square(0), {glass, paint});  // its mesh has no second sub-mesh
    paintHolder& holder = car.Add<paintHolder>();
    holder.bodyPaint = paint;
    std::shared_ptr<Mesh> heard;
    // The listener is added before the car is activated, because the mesh is built and announced
    // during activation.
    paintHolder::OnCreateMesh.Add(&holder, [&heard](std::shared_ptr<Mesh> mesh) { heard = std::move(mesh); });
    car.SetActive(true);

    ASSERT_TRUE(holder.combinedCollider);
    EXPECT_EQ(holder.combinedCollider->Owner().name, paintHolder::kColliderName);
    EXPECT_EQ(heard, holder.combinedMesh);
    ASSERT_TRUE(holder.combinedMesh);
    EXPECT_EQ(holder.combinedMesh->TriangleCount(), 2) << "the part without the paint's sub-mesh is left out";
    RaycastHit hit;
    // The door's centre stands at (10, 1, 5), so this ray meets it 0.5 m right of and above the
    // centre, and the UV is (0.5 + 1) / 2 = 0.75 on both axes.
    ASSERT_TRUE(holder.combinedCollider->Raycast({10.5f, 1.5f, -5}, {0, 0, 1}, hit, 500));
    EXPECT_NEAR(hit.point.z, 5, 1e-4);
    EXPECT_NEAR(hit.uv.x, 0.75f, 1e-4);
    EXPECT_NEAR(hit.uv.y, 0.75f, 1e-4);
    // This ray would hit the same square if its corners had been combined without the car's and
    // the door's positions.
    EXPECT_FALSE(holder.combinedCollider->Raycast({0.5f, 0.5f, -5}, {0, 0, 1}, hit, 500)) << "not at the origin";
}
