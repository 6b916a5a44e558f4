// The material drivers: each writes what it reads from the scene into its material's named properties.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/effects/shader_drivers.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;
class ShaderDriversTest : public testing_support::EngineTest {};
}  // namespace

// Two renderers start with separate materials. After one frame the mirror must show the source's
// colour, number and vector, while the material it was given stays as it was.
TEST_F(ShaderDriversTest, ACopyTakesEveryPropertyOfTheOtherRenderersMaterialAndKeepsTheSharedOneAlone) {
    auto original = std::make_shared<Material>("standard");
    original->SetColor("_Color", {0.2f, 0.4f, 0.6f, 1});
    original->SetFloat("_Glossiness", 0.8f);
    original->SetVector("_Flow", {1, 2, 3, 4});
    MeshRenderer& source = NewObject("source").Add<MeshRenderer>([&](MeshRenderer& r) { r.materials = {original}; });
    auto shared = std::make_shared<Material>("standard");
    Object& mirror = NewObject("mirror");
    MeshRenderer& drawn = mirror.Add<MeshRenderer>([&](MeshRenderer& r) { r.materials = {shared}; });
    mirror.Add<materialCopy>([&](materialCopy& copy) { copy.rend = source; });
    Frames(1, kFrame);
    // Looked up through the renderer again, because its slot no longer holds the shared material
    // but a copy of its own.
    EXPECT_EQ(drawn.materials[0]->GetColor("_Color"), Vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_FLOAT_EQ(drawn.materials[0]->GetFloat("_Glossiness"), 0.8f);
    EXPECT_EQ(drawn.materials[0]->GetVector("_Flow"), Vec4(1, 2, 3, 4));
    EXPECT_FALSE(shared->Has("_Glossiness"));
    // Changed on the source after the first copy: a driver that copied only once would still show
    // 0.8.
    original->SetFloat("_Glossiness", 0.1f);  // followed every frame
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(drawn.materials[0]->GetFloat("_Glossiness"), 0.1f);
}

TEST_F(ShaderDriversTest, HeadingWaveAndPlaneDriversWriteTheirValuesEachFrame) {
    auto turned = std::make_shared<Material>("standard");
    Object& spinner = NewObject("spinner");
    spinner.SetEulerAngles({0, 90, 0});
    spinner.Add<materialRot>([&](materialRot& rot) {
        rot.mat = turned;
        rot.matVar = "_Turn";
        // Scales the heading before it is written: 90 degrees * 0.5 = 45 in the x of the named
        // property.
        rot.multi = 0.5f;
    });
    auto wave = std::make_shared<Material>("water");
    NewObject("wave").Add<ShaderScript>([&](ShaderScript& script) {
        script.mat = wave;
        // Only the speed is set here. The frequency and amplitude checked below are the script's
        // defaults, which must reach the material as well.
        script._Speed = 2;
    });
    auto cut = std::make_shared<Material>("standard");
    Object& plane = NewObject("plane");
    plane.SetPosition({1, 2, 3});
    plane.SetEulerAngles({10, 20, 30});
    MeshRenderer& cutRenderer = plane.Add<MeshRenderer>([&](MeshRenderer& r) { r.materials = {cut}; });
    plane.Add<displaceSphere>();
    Frames(1, kFrame);
    EXPECT_NEAR(turned->GetVector("_Turn").x, 45, 1e-3f);
    EXPECT_FLOAT_EQ(wave->GetFloat("_Speed"), 2);
    EXPECT_FLOAT_EQ(wave->GetFloat("_Frequency"), 0.302f);
    EXPECT_FLOAT_EQ(wave->GetFloat("_Amplitude"), 0.46f);
    Vec4 point = cutRenderer.materials[0]->GetVector("_planePoint");
    // Despite the property's name, this holds the object's Euler angles in degrees, not a unit
    // direction: (10, 20, 30) as set above.
    Vec4 normal = cutRenderer.materials[0]->GetVector("_planeNormal");
    // The position fills x, y and z, and w is written as 0.
    EXPECT_EQ(point, Vec4(1, 2, 3, 0));
    EXPECT_NEAR(normal.x, 10, 1e-3f);
    EXPECT_NEAR(normal.y, 20, 1e-3f);
    EXPECT_NEAR(normal.z, 30, 1e-3f);
    EXPECT_FALSE(cut->Has("_planePoint"));  // the renderer's own copy is written, not the shared one
}

TEST_F(ShaderDriversTest, DebrisTakesThePlayersPaint) {
    auto paint = std::make_shared<Material>("car_paint");
    paint->SetColor("_Color", {0.7f, 0.1f, 0.1f, 1});
    NewObject("body").Add<bodyMesh>([&](bodyMesh& body) {
        body.bodyMat = paint;
        body.storeMode = true;
    });
    // Set by hand before the debris is added, because the debris finds the player's paint through
    // this static reference.
    bodyMesh::instance = FindByName("body")->Get<bodyMesh>();
    auto chips = std::make_shared<Material>("standard");
    // No frame runs before the check, so the colour has to be taken while the component is being
    // added.
    NewObject("chips").Add<debrisColor>([&](debrisColor& debris) { debris.mat = chips; });
    EXPECT_EQ(chips->GetColor("_Color"), Vec4(0.7f, 0.1f, 0.1f, 1));
    // The reference is static and outlives this test's scene, so it is cleared to keep later tests
    // from finding this body.
    bodyMesh::instance = {};
}

TEST_F(ShaderDriversTest, ADecalsMaterialFollowsItsObjectsWorldToLocalMatrix) {
    auto decal = std::make_shared<Material>("standard");
    Object& projector = NewObject("tattoo");
    projector.Add<MeshRenderer>();
    projector.Add<TattooSetDecalMatrix>([&](TattooSetDecalMatrix& t) { t.tattooMaterial = decal; });
    // Placed after the driver was added, so the matrix must come from the frame that follows and
    // not from the moment of adding.
    projector.SetPosition({1, 2, 3});
    projector.SetEulerAngles({0, 90, 0});
    projector.SetLocalScale({2, 2, 2});
    Frames(1, kFrame);
    // A point one metre to the object's right (world -z once turned right about y), at twice the size, is half a
    // unit along the decal's x.
    Mat4 read;
    // The matrix travels as four vector properties, one for each column, and is put together again
    // in the same order.
    for (int column = 0; column < 4; ++column)
        read[column] = decal->GetVector(TattooSetDecalMatrix::ColumnProperty(column));
    // The w of 1 brings in the translation column. The point is (0, 0, -1) from the object, which
    // the turn makes (1, 0, 0) and the double scale halves to (0.5, 0, 0).
    Vec4 local = read * Vec4(1, 2, 3 - 1, 1);
    EXPECT_NEAR(local.x, 0.5f, 1e-5f);
    EXPECT_NEAR(local.y, 0, 1e-5f);
    EXPECT_NEAR(local.z, 0, 1e-5f);
    projector.SetPosition({0, 0, 0});  // followed every frame
    Frames(1, kFrame);
    // Column 3 is the translation. Its x was 1.5 with the object at (1, 2, 3), half of the 3 m
    // along z, and must drop to 0 at the origin.
    EXPECT_NEAR(decal->GetVector(TattooSetDecalMatrix::ColumnProperty(3)).x, 0, 1e-5f);
}
