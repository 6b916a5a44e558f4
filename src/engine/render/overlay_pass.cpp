/*
 * Draws what goes over the scene: lines, markers and particles in the world, then the UI in screen
 * space. World overlays are expanded on the CPU into one vertex format and streamed through a
 * single shared buffer, batch by batch. The UI arrives as ready vertex and index lists with
 * commands that each draw a range of them. GL objects are made on first use and their names kept
 * in file-wide variables, where zero means not yet made. The passes change depth, blend and
 * scissor state, so each sets what it needs and undoes much of it at the end.
 */
#include <GLES3/gl31.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/particles/particle_emitter.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/line_batch.h"
#include "engine/render/material.h"
#include "engine/render/passes.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/draw_list.h"

namespace engine {

namespace {

/// A coloured point of a line or of a camera-facing quad: position, colour, corner (for markers and particles).
struct OverlayVertex {
    Vec3 position;
    Vec4 colour;
    Vec2 corner;
};

unsigned overlayArray = 0, overlayBuffer = 0;
unsigned uiArray = 0, uiBuffer = 0, uiIndices = 0;

void EnsureOverlayBuffers() {
    if (overlayArray) return;
    glGenVertexArrays(1, &overlayArray);
    glGenBuffers(1, &overlayBuffer);
    glBindVertexArray(overlayArray);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    // These record their source while `overlayBuffer` is bound, so later draws only need the
    // vertex array and fresh buffer contents.
    gpu::FloatAttribute(gpu::kPosition, 3, sizeof(OverlayVertex), 0);
    gpu::FloatAttribute(gpu::kColour, 4, sizeof(OverlayVertex), offsetof(OverlayVertex, colour));
    gpu::FloatAttribute(gpu::kUv, 2, sizeof(OverlayVertex), offsetof(OverlayVertex, corner));
    glBindVertexArray(0);
}

void Draw(GLenum mode, const std::vector<OverlayVertex>& vertices, FrameStats& stats) {
    if (vertices.empty()) return;
    glBindVertexArray(overlayArray);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    // Replaces the buffer's whole contents, so every batch starts at vertex 0 and must be drawn
    // before the next is loaded.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(OverlayVertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, GLsizei(vertices.size()));
    ++stats.drawCalls;
    if (mode == GL_TRIANGLES) stats.triangles += int64_t(vertices.size() / 3);
}

/// Two triangles per quad, each vertex carrying its corner so the shader spreads it across the view.
void AddQuad(std::vector<OverlayVertex>& into, Vec3 centre, float size, Vec4 colour) {
    const Vec2 corners[6] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    // All six vertices share the centre and differ only in the corner offset, which is half the
    // size each way: size 0.5 gives offsets of 0.25.
    for (Vec2 corner : corners) into.push_back({centre, colour, corner * (size * 0.5f)});
}

void DrawLineSet(const ViewContext& view, const std::vector<LineBatch::Point>& lines,
                 const std::vector<LineBatch::Marker>& markers, bool onTop) {
    if (lines.empty() && markers.empty()) return;
    gpu::Program& program = gpu::LoadProgram("lines");
    glUseProgram(program.id);
    BindFrameUniforms(program, view);
    glUniformMatrix4fv(program.Uniform("u_view"), 1, GL_FALSE, glm::value_ptr(view.view));
    // The depth test stays as set here on return; DrawParticles turns it on for itself and
    // Overlays restores it after the on-top set.
    if (onTop)
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);
    std::vector<OverlayVertex> vertices;
    vertices.reserve(lines.size());
    // Line points carry a zero corner and so have no offset from their position.
    for (const auto& point : lines) vertices.push_back({point.position, point.colour, Vec2(0)});
    Draw(GL_LINES, vertices, *view.stats);
    vertices.clear();
    for (const auto& marker : markers) AddQuad(vertices, marker.centre, marker.size, marker.colour);
    Draw(GL_TRIANGLES, vertices, *view.stats);
}

void DrawParticles(const ViewContext& view) {
    std::vector<OverlayVertex> additive, blended;
    for (ParticleEmitter* emitter : ParticleEmitter::All()) {
        // The layer number selects one bit of the mask: layer 3 is drawn when bit value 8 is set.
        if (!(view.cullingMask & (1u << emitter->Owner().Layer()))) continue;
        auto& into = emitter->additive ? additive : blended;
        emitter->ForEachParticle([&](Vec3 position, float size, Vec4 linearColour) {
            // Fades particles by their distance from the camera and their size; those left with no
            // alpha are dropped before they cost any vertices.
            linearColour.w *= CloseUpFade(glm::distance(position, view.cameraPosition), size);
            if (linearColour.w > 0) AddQuad(into, position, size, linearColour);
        });
    }
    if (additive.empty() && blended.empty()) return;
    gpu::Program& program = gpu::LoadProgram("particles");
    glUseProgram(program.id);
    BindFrameUniforms(program, view);
    glUniformMatrix4fv(program.Uniform("u_view"), 1, GL_FALSE, glm::value_ptr(view.view));
    glEnable(GL_DEPTH_TEST);
    // Particles are still hidden by nearer geometry, but writing no depth keeps them from cutting
    // holes in one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Smoke sorts well enough far to near by emitter; sparks add and need no order.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Draw(GL_TRIANGLES, blended, *view.stats);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    Draw(GL_TRIANGLES, additive, *view.stats);
    glDisable(GL_BLEND);
    // Must be turned back on, since the depth mask also blocks glClear from clearing the depth
    // buffer.
    glDepthMask(GL_TRUE);
}

}  // namespace

namespace passes {

void Overlays(const ViewContext& view) {
    EnsureOverlayBuffers();
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const LineBatch& batch = LineBatch::Current();
    // Depth-tested lines come first, particles blend over them, and the on-top lines come last so
    // that nothing here covers them.
    DrawLineSet(view, batch.lines, batch.markers, false);
    DrawParticles(view);
    DrawLineSet(view, batch.linesOnTop, batch.markersOnTop, true);
    glEnable(GL_DEPTH_TEST);
}

void Ui(int width, int height, float time, FrameStats& stats) {
    const UiDrawList& list = ScreenUi();
    if (list.commands.empty() || list.vertices.empty()) return;
    if (!uiArray) {
        glGenVertexArrays(1, &uiArray);
        glGenBuffers(1, &uiBuffer);
        glGenBuffers(1, &uiIndices);
        glBindVertexArray(uiArray);
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
        // The index buffer binding belongs to the bound vertex array, so the array has to be bound
        // first. For the same reason the pass unbinds it at the end, before other code binds an
        // index buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
        gpu::FloatAttribute(gpu::kPosition, 2, sizeof(UiVertex), 0);
        gpu::FloatAttribute(gpu::kUv, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
        gpu::FloatAttribute(gpu::kColour, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    }
    glBindVertexArray(uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);

    gpu::Program& plain = gpu::LoadProgram("ui");
    gpu::Program* bound = nullptr;
    // Uniform values belong to a program, so the screen size and time are set at each switch.
    // Neighbouring commands with the same program skip this.
    auto use = [&](gpu::Program& program) {
        if (bound == &program) return;
        bound = &program;
        glUseProgram(program.id);
        glUniform2f(program.Uniform("u_screenSize"), float(width), float(height));
        glUniform1f(program.Uniform("u_time"), time);
    };
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The separate alpha factors keep an opaque target opaque: alpha 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiDrawCommand& command : list.commands) {
        // Skips empty ranges and those running past the index list: with 12 indices, a start of 6
        // and a count of 6 passes, while a count of 9 does not. Widening before the addition keeps
        // a 64-bit build from wrapping.
        if (command.indexCount == 0 || size_t(command.firstIndex) + command.indexCount > list.indices.size()) continue;
        gpu::Program& program = command.material ? gpu::LoadProgram(command.material->shader) : plain;
        use(program);
        if (command.material) {
            // A material's own shader takes its properties, and the size of what it shades for its proportions.
            BindMaterial(program, *command.material);
            glUniform2f(program.Uniform("u_rectSize"), command.rectSize.x, command.rectSize.y);
        }
        int textureUnit = program.samplers.count("u_texture") ? program.samplers.at("u_texture") : 0;
        if (command.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The clip is x, y, width and height in window pixels, with GL counting y from the
            // bottom. A negative size would be a GL error that leaves the previous rectangle in
            // force, so it becomes 0, which draws nothing.
            glScissor(int(command.clip.x), int(command.clip.y), std::max(0, int(command.clip.z)),
                      std::max(0, int(command.clip.w)));
        } else {
            // Scissoring carries over from the previous command unless it is switched off here.
            glDisable(GL_SCISSOR_TEST);
        }
        glActiveTexture(GL_TEXTURE0 + unsigned(textureUnit));
        // Commands without a texture sample the stock white one instead of whatever an earlier
        // command left bound.
        glBindTexture(GL_TEXTURE_2D,
                      command.texture ? gpu::Upload(command.texture) : gpu::StockTexture(gpu::Stock::White));
        glUniform1f(program.Uniform("u_distanceField"), command.shade == UiShade::DistanceField ? 1.0f : 0.0f);
        glUniform1f(program.Uniform("u_softness"), command.softness);
        // With an index buffer bound, the pointer argument is a byte offset: first index 6 starts
        // at byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(uintptr_t(command.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += command.indexCount / 3;
    }
    // A scissor left on would also limit later clears and draws to the last clip rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Needs the GL context current. Names still at zero are ignored by GL, so this works even if a
// pass never ran, and resetting them lets the next draw create the objects again.
void ReleaseOverlays() {
    unsigned arrays[] = {overlayArray, uiArray};
    glDeleteVertexArrays(2, arrays);
    unsigned buffers[] = {overlayBuffer, uiBuffer, uiIndices};
    glDeleteBuffers(3, buffers);
    overlayArray = uiArray = overlayBuffer = uiBuffer = uiIndices = 0;
}

void Release() {
    ReleaseScene();
    ReleaseShadows();
    ReleaseSky();
    ReleaseOverlays();
}

}  // namespace passes

}  // namespace engine
