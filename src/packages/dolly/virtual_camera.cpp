#include "packages/dolly/virtual_camera.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/loop.h"
#include "engine/scene/object.h"

namespace dolly {

namespace {

/// What the screen showed: the camera and the view it was drawn from.
struct View {
    engine::Ref<engine::Camera> camera;
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
    float blendSeconds = -1;  ///< of the virtual camera it was, below 0 for a game camera
    bool drawn = false;       ///< false until a frame was drawn
    bool HasBeen() const { return drawn; }
};

/// The move of the picture from one camera's view to another's. It lives between `BeforeDraw` and the end of the
/// frame only: the drawn pose is put back afterwards, so game code always sees each camera where it placed it.
struct Blender {
    View shown;         ///< the last frame's drawn view
    View from;          ///< the view the running move starts from
    float seconds = 0;  ///< its length; 0 when none runs
    float elapsed = 0;
    engine::Ref<engine::Camera> moved;  ///< the camera whose pose is borrowed for this frame's picture
    engine::Vec3 ownPosition{0};
    engine::Quat ownRotation{1, 0, 0, 0};
    float ownFieldOfView = 60;
};

Blender& TheBlender() {
    static Blender blender;
    return blender;
}

float BlendTimeOf(engine::Camera* camera) {
    if (!camera) return -1;
    VirtualCamera* virtualCamera = camera->Owner().Get<VirtualCamera>();
    return virtualCamera ? virtualCamera->blendSeconds : -1;
}

void BeforeDraw() {
    Blender& b = TheBlender();
    engine::Camera* top = engine::Camera::Main();
    if (!top) {
        b.shown = View{};
        b.seconds = 0;
        return;
    }
    float topBlend = BlendTimeOf(top);
    if (b.shown.camera.Get() != top && b.shown.HasBeen()) {
        // Into a virtual camera: its blend; back out of one (switched off or gone): the blend of the one shown.
        float seconds = std::max(topBlend, b.shown.blendSeconds);
        if (seconds > 0) {
            b.from = b.shown;
            b.seconds = seconds;
            b.elapsed = 0;
        } else {
            b.seconds = 0;
        }
    }
    engine::Transform& pose = top->Owner();
    View drawn{top, pose.Position(), pose.Rotation(), top->fieldOfView, topBlend, true};
    if (b.seconds > 0) {
        b.elapsed += engine::Time::UnscaledDelta();
        float t = std::clamp(b.elapsed / b.seconds, 0.0f, 1.0f);
        float s = t * t * (3 - 2 * t);  // eases in and out
        b.moved = top;
        b.ownPosition = drawn.position;
        b.ownRotation = drawn.rotation;
        b.ownFieldOfView = drawn.fieldOfView;
        drawn.position = glm::mix(b.from.position, drawn.position, s);
        drawn.rotation = glm::slerp(b.from.rotation, drawn.rotation, s);
        drawn.fieldOfView = b.from.fieldOfView + (drawn.fieldOfView - b.from.fieldOfView) * s;
        pose.SetPosition(drawn.position);
        pose.SetRotation(drawn.rotation);
        top->fieldOfView = drawn.fieldOfView;
        if (t >= 1) b.seconds = 0;
    }
    b.shown = drawn;
}

void AfterDraw() {
    Blender& b = TheBlender();
    engine::Camera* moved = b.moved.Get();
    b.moved = nullptr;
    if (!moved) return;
    moved->Owner().SetPosition(b.ownPosition);
    moved->Owner().SetRotation(b.ownRotation);
    moved->fieldOfView = b.ownFieldOfView;
}

void InstallBlender() {
    static const bool installed = [] {
        engine::Loop::AddSystem(engine::Loop::Phase::BeforeDraw, "dolly.blend", BeforeDraw);
        engine::Loop::AddSystem(engine::Loop::Phase::FrameEnd, "dolly.blend", AfterDraw);
        engine::Loop::AddSystem(engine::Loop::Phase::Reset, "dolly.blend", [] { TheBlender() = Blender{}; });
        return true;
    }();
    (void)installed;
}

}  // namespace

namespace blend {
bool Blending() { return TheBlender().seconds > 0; }
float Progress() {
    const Blender& b = TheBlender();
    return b.seconds > 0 ? std::clamp(b.elapsed / b.seconds, 0.0f, 1.0f) : 1.0f;
}
}  // namespace blend

engine::Camera* VirtualCamera::Camera() const { return Owner().Get<engine::Camera>(); }

// The blender watches the screen from the first rig made on, so it knows the view a rig switched on later moves from.
VirtualCamera::VirtualCamera() { InstallBlender(); }

void VirtualCamera::OnCreate() {
    engine::Camera* camera = Camera();
    if (!camera) camera = &Owner().Add<engine::Camera>();
    camera->depth = depth;
}

void VirtualCamera::Aim() {
    if (!lookAt) return;
    engine::Vec3 way = lookAt->Position() - Owner().Position();
    if (glm::length(way) > 1e-4f) Owner().SetRotation(engine::LookRotation(glm::normalize(way)));
}

}  // namespace dolly
