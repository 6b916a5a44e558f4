/*
 * Chooses a frame, either the safe area in world units or the camera's whole view, and leaves the
 * placing to the functions shared with Alignment. The component applies it once on its own, at
 * creation or at start, and later changes of the safe area need another SetAlignment.
 */
#include "framework/ui/layout/safe_area_alignment.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "framework/ui/layout/get_screen.h"
#include "framework/ui/layout/safe_area_container.h"

namespace framework {

void SafeAreaAlignment::OnCreate() {
    if (awakeApply) SetAlignment();
}

void SafeAreaAlignment::OnStart() {
    if (!awakeApply) SetAlignment();
}

void SafeAreaAlignment::SetAlignment() {
    // Without a camera the object stays where it is.
    if (engine::Camera* camera = GetScreen::FindCamera())
        Owner().SetPosition(
            CalculatePosition(*camera, hAlign, vAlign, relativeSafeArea, Owner().Position(), xOffset, yOffset));
}

engine::Vec3 SafeAreaAlignment::CalculatePosition(const engine::Camera& camera, hAlignment h, vAlignment v,
                                                  bool relativeSafeArea, engine::Vec3 position, float xOffset,
                                                  float yOffset) {
    // For the safe area `camera` is not used: SafeAreaContainer converts through the camera that
    // GetScreen finds.
    AlignFrame frame = relativeSafeArea
                           ? AlignFrame{SafeAreaContainer::CenterSafeAreaWorld(), SafeAreaContainer::MinSafeAreaWorld(),
                                        SafeAreaContainer::MaxSafeAreaWorld()}
                           : CameraFrame(camera);
    return AlignedPosition(frame, h, v, position, xOffset, yOffset);
}

engine::Vec2 SafeAreaAlignment::CalculateOffsetForPosition(const engine::Camera& camera, hAlignment h, vAlignment v,
                                                           engine::Vec3 position) {
    // These offsets reproduce the position through CalculatePosition when `relativeSafeArea` is
    // false.
    return OffsetsFor(CameraFrame(camera), h, v, position);
}

}  // namespace framework
