/*
 * Turns the image under the scene's `UnderwaterView` into a tiled, tinted picture that scrolls
 * with time and with the camera's movement. A routine started once waits out the delay, then looks
 * up the camera and the image and gives the image a material of its own. The frame step does
 * nothing until both are found, then adds to a running offset from the camera's last position and
 * writes it to that material.
 */
#include "game/scenarios/hazards/lava_underwater_color_change.h"

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/world/water/underwater_view.h"

void LavaUnderwaterColorChange::OnStart() { StartRoutine(SetUp()); }

engine::Routine LavaUnderwaterColorChange::SetUp() {
    co_await engine::Seconds(delay);
    if (engine::Camera* camera = engine::Camera::Main()) {
        mainCamera = *camera;
        // Taken here so that the first frame measures movement from where the camera is now, not
        // from the world origin.
        lastCameraPosition = camera->Owner().Position();
    }
    UnderwaterView* view = nullptr;
    if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
        if (engine::Object* holder = hud->UnderwaterView.Get()) view = holder->GetInChildren<UnderwaterView>(true);
    // Without a view under the HUD's holder, each root of the scene is searched until one has it.
    if (!view)
        if (engine::Scene* scene = Owner().OwnerScene())
            for (engine::Object* root : scene->Roots())
                if ((view = root->GetInChildren<UnderwaterView>(true))) break;
    if (!view) {
        engine::Log::Warning("[LavaUnderwaterColorChange] Компонент UnderwaterView не найден на сцене.");
        co_return;
    }
    engine::Image* image = view->Owner().GetInChildren<engine::Image>(true);
    if (!image) {
        engine::Log::Warning("[LavaUnderwaterColorChange] UI Image не найден на объекте UnderwaterView (" +
                             view->Owner().name + ").");
        co_return;
    }
    targetImage = *image;
    image->color = underwaterColor;
    image->type = engine::Image::Type::Tiled;
    image->pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    if (underwaterSprite) image->texture = underwaterSprite;
    // A copy, so that the offset written each frame moves this image alone.
    image->material = std::make_shared<engine::Material>(*image->MaterialForRendering());
    engine::Log::Info("[LavaUnderwaterColorChange] Настроен Tiled Image и параллакс для '" + image->Owner().name +
                      "'.");
}

void LavaUnderwaterColorChange::OnFrame() {
    engine::Image* image = targetImage.Get();
    engine::Camera* camera = mainCamera.Get();
    if (!image || !camera || !image->Owner().ActiveInHierarchy()) return;
    currentTotalOffset.y += autoVerticalScrollSpeed * engine::Time::Delta();
    engine::Vec3 at = camera->Owner().Position();
    engine::Vec3 moved = at - lastCameraPosition;
    // Compares squared length, so moves under 1e-5 m add nothing. With coefficient 0.1 and
    // `invertVertical` on, a move of 2 m along x and 1 m up adds (0.2, -0.1).
    if (glm::dot(moved, moved) >= 1e-10f) {
        float dy = invertVertical ? -moved.y : moved.y;
        currentTotalOffset += engine::Vec2((moved.x + moved.z) * cameraScrollCoefficient, dy * cameraScrollCoefficient);
    }
    image->pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    // The default material is left untouched, as other images may draw with it.
    if (image->material && image->material != engine::Image::DefaultMaterial())
        image->material->SetTextureOffset(MainTex, currentTotalOffset);
    lastCameraPosition = at;
}
