#pragma once

// A small headless drawing rig for renderer tests: a camera at the origin looking along +z, and helpers that put
// quads in front of it and read the picture back.

#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/ui/draw_list.h"
#include "support/engine_test.h"

namespace engine {
class Camera;
class MeshRenderer;
class Object;
}  // namespace engine

namespace testing_support {

class RenderTest : public EngineTest {
public:
    static constexpr int kSize = 64;  ///< pixels across the test screen

protected:
    void SetUp() override;
    void TearDown() override;

    /// A camera at the origin looking along +z that clears to black.
    engine::Camera& AddCamera();
    /// A square of `size` metres facing the camera at `at`, drawn with `material`.
    engine::MeshRenderer& AddQuad(engine::Vec3 at, float size, std::shared_ptr<engine::Material> material);
    static std::shared_ptr<engine::Mesh> QuadMesh(float size);
    static std::shared_ptr<engine::Material> Unlit(engine::Vec4 colour);
    /// The screen's UI for the next frame: one white quad over the whole screen, uv 0..1, drawn by `command`
    /// (its indices are filled in).
    static void ScreenQuad(engine::UiDrawCommand command);

    /// Draws a frame and returns the screen pixel at (x, y) as 0xRRGGBBAA.
    uint32_t DrawAndRead(int x, int y);
    uint32_t Read(int x, int y);
};

inline int Red(uint32_t rgba) { return int(rgba >> 24); }
inline int Green(uint32_t rgba) { return int((rgba >> 16) & 0xff); }
inline int Blue(uint32_t rgba) { return int((rgba >> 8) & 0xff); }

}  // namespace testing_support
