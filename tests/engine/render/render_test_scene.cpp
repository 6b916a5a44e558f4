/*
 * Starts a headless renderer for each test, builds cameras and quads, and reads pixels back from
 * the drawn screen. The renderer and the screen size are shared state that outlives a test, so
 * set-up puts them in a known state and tear-down stops the one and restores the other. A test
 * adds its objects, draws, then reads; reading alone does not draw.
 */
#include "render_test_scene.h"

#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace testing_support {

void RenderTest::SetUp() {
    EngineTest::SetUp();
    engine::Screen::SetSize(kSize, kSize);
    std::string error;
    // A failed start ends set-up here and gtest skips the test body, though tear-down still runs.
    ASSERT_TRUE(engine::Renderer::StartHeadless(&error)) << error;
    engine::Renderer::Quality() = {};
    engine::Renderer::SetDrawEveryFrame(false);
}

void RenderTest::TearDown() {
    EngineTest::TearDown();
    engine::Renderer::Stop();
    engine::Screen::SetSize(1280, 720);
}

engine::Camera& RenderTest::AddCamera() {
    engine::Object& object = engine::NewObject("camera");
    return object.Add<engine::Camera>([](engine::Camera& camera) {
        camera.clear = engine::Camera::Clear::Colour;
        camera.clearColour = {0, 0, 0, 1};
        // At distance 5 half the view is 5 * tan(30 degrees) = 2.9 units, so 64 pixels cover 5.8
        // units, about 11 pixels to the unit.
        camera.fieldOfView = 60;
    });
}

std::shared_ptr<engine::Mesh> RenderTest::QuadMesh(float size) {
    auto mesh = std::make_shared<engine::Mesh>();
    float h = size / 2;
    // The corners run clockwise as the camera sees them, which makes this the front face;
    // reversed, a material that culls back faces would hide it.
    mesh->positions = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    mesh->normals.assign(4, {0, 0, -1});
    mesh->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
    mesh->MarkChanged();
    return mesh;
}

void RenderTest::ScreenQuad(engine::UiDrawCommand command) {
    engine::UiDrawList& ui = engine::ScreenUi();
    ui.Clear();
    float s = float(kSize);
    ui.vertices = {{{0, 0}, {0, 0}, {1, 1, 1, 1}},
                   {{0, s}, {0, 1}, {1, 1, 1, 1}},
                   {{s, s}, {1, 1}, {1, 1, 1, 1}},
                   {{s, 0}, {1, 0}, {1, 1, 1, 1}}};
    ui.indices = {0, 1, 2, 0, 2, 3};
    command.firstIndex = 0;
    command.indexCount = 6;
    ui.commands = {std::move(command)};
}

std::shared_ptr<engine::Material> RenderTest::Unlit(engine::Vec4 colour) {
    auto material = std::make_shared<engine::Material>("unlit");
    material->SetColor("_Color", colour);
    return material;
}

engine::MeshRenderer& RenderTest::AddQuad(engine::Vec3 at, float size, std::shared_ptr<engine::Material> material) {
    engine::Object& object = engine::NewObject("quad");
    object.SetPosition(at);
    return object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = QuadMesh(size);
        // Moving out of the captured parameter relies on the callback running once, before AddQuad
        // returns.
        renderer.materials = {std::move(material)};
    });
}

uint32_t RenderTest::Read(int x, int y) {
    engine::Texture picture(1, 1);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(engine::Renderer::ReadScreen(picture));
    return picture.GetPixel(x, y);
}

uint32_t RenderTest::DrawAndRead(int x, int y) {
    engine::Renderer::DrawNow();
    return Read(x, y);
}

}  // namespace testing_support
