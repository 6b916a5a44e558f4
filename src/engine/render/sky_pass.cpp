/*
 * Draws the sky with the "sky" program and a full-screen triangle, either into the six faces of a
 * small cube map or straight into the current view. u_face tells the two apart: 0 to 5 for a cube
 * face, -1 for the view. The cube and the inputs it was last drawn from are file-level variables
 * shared by every view, so Environment redraws it only when those inputs change.
 */
#include <GLES3/gl31.h>

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gpu_resources.h"
#include "engine/render/light.h"
#include "engine/render/passes.h"

namespace engine {

namespace {

constexpr int kEnvironmentSize = 128;  ///< texels along a side of each reflection cube face

unsigned emptyVertexArray = 0;  ///< full-screen triangles make their corners from the vertex index
unsigned cube = 0, cubeFramebuffer = 0;
uint64_t cubeVersion = 0;
Vec3 cubeSun{0};
float cubeMips = 1;

void FullScreenTriangle() {
    if (!emptyVertexArray) glGenVertexArrays(1, &emptyVertexArray);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

/// Linear-light cube faces: half floats where the driver can draw into them, else 8 bits.
void MakeCube() {
    glGenTextures(1, &cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    // 128 halves seven times to reach 1, so log2 gives 7 and the full chain has 8 levels.
    cubeMips = std::floor(std::log2(float(kEnvironmentSize))) + 1;
    glGenFramebuffers(1, &cubeFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, cubeFramebuffer);
    glTexStorage2D(GL_TEXTURE_CUBE_MAP, GLsizei(cubeMips), GL_RGBA16F, kEnvironmentSize, kEnvironmentSize);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X, cube, 0);
    // glTexStorage2D fixes a texture's format for good, so falling back to 8 bits needs a new
    // texture name. Environment attaches the new one face by face before drawing.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteTextures(1, &cube);
        glGenTextures(1, &cube);
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
        glTexStorage2D(GL_TEXTURE_CUBE_MAP, GLsizei(cubeMips), GL_RGBA8, kEnvironmentSize, kEnvironmentSize);
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

namespace passes {

void Environment(ViewContext& view) {
    const engine::Environment& sky = engine::Environment::Current();
    Light* sun = Light::Main();
    Vec3 towardSun = sun ? -sun->Direction() : Vec3(0);
    // The sun is compared with its direction at the last redraw, not at the last frame, so a slow
    // turn adds up until it passes 0.001 and the cube is drawn again.
    bool stale = !cube || cubeVersion != sky.version || glm::length(towardSun - cubeSun) > 1e-3f;
    if (stale) {
        if (!cube) MakeCube();
        gpu::Program& program = gpu::LoadProgram("sky");
        glUseProgram(program.id);
        BindFrameUniforms(program, view);
        glBindFramebuffer(GL_FRAMEBUFFER, cubeFramebuffer);
        glViewport(0, 0, kEnvironmentSize, kEnvironmentSize);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        for (int face = 0; face < 6; ++face) {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face),
                                   cube, 0);
            glUniform1i(program.Uniform("u_face"), face);
            FullScreenTriangle();
            ++view.stats->drawCalls;
        }
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
        // The smaller levels are made from level 0, so this waits until all six faces are drawn.
        glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
        glEnable(GL_DEPTH_TEST);
        cubeVersion = sky.version;
        cubeSun = towardSun;
    }
    view.environment = cube;
    view.environmentMips = cubeMips;
}

void Sky(const ViewContext& view) {
    gpu::Program& program = gpu::LoadProgram("sky");
    glUseProgram(program.id);
    BindFrameUniforms(program, view);
    // Mat3 drops the camera's translation: turning the camera moves the sky, walking does not.
    Mat4 rotationOnly = view.projection * Mat4(Mat3(view.view));
    Mat4 inverse = glm::inverse(rotationOnly);
    glUniformMatrix4fv(program.Uniform("u_inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform1i(program.Uniform("u_face"), -1);
    glEnable(GL_DEPTH_TEST);
    // A fragment at the far plane still passes against depth cleared to 1; GL_LESS would reject
    // it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    FullScreenTriangle();
    glDepthMask(GL_TRUE);
    ++view.stats->drawCalls;
    ++view.stats->triangles;
}

void ReleaseSky() {
    if (emptyVertexArray) glDeleteVertexArrays(1, &emptyVertexArray);
    if (cube) glDeleteTextures(1, &cube);
    if (cubeFramebuffer) glDeleteFramebuffers(1, &cubeFramebuffer);
    // Zeroed names make the next use build everything again. A zero cube counts as stale by
    // itself, so cubeSun may keep its old value.
    emptyVertexArray = cube = cubeFramebuffer = 0;
    cubeVersion = 0;
}

void FullScreen() { FullScreenTriangle(); }

}  // namespace passes

}  // namespace engine
