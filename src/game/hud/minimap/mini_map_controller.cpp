/*
 * Sets up the minimap from the active scene's preset, then slides the picture and turns the arrow
 * as the player's car moves. OnStart copies the preset into the public fields, and Mapping packs
 * them for the minimap functions on each call, so a later change to a field takes effect at once.
 * The player comes from the car-change event or, while none is held, from the level.
 */
#include "game/hud/minimap/mini_map_controller.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/minimap/minimap_scene_preset.h"
#include "game/level/gameplay_manager.h"
#include "packages/drive/car_controller.h"

namespace {
/// The mean colour of a picture's outermost pixels, in linear light as the UI draws it.
engine::Vec4 EdgeColour(const engine::Texture& picture) {
    engine::Vec4 sum(0);
    int count = 0;
    int last = std::max(picture.Width(), picture.Height());
    // One pass walks all four edges over the longer side; the clamps below keep the index inside
    // the shorter one, so in a 4 by 2 picture k = 3 reads row 1 at the left and right.
    for (int k = 0; k < last; ++k)
        for (engine::Vec2 at : {engine::Vec2(k, 0), engine::Vec2(k, picture.Height() - 1), engine::Vec2(0, k),
                                engine::Vec2(picture.Width() - 1, k)}) {
            int x = std::min(static_cast<int>(at.x), picture.Width() - 1);
            int y = std::min(static_cast<int>(at.y), picture.Height() - 1);
            uint32_t rgba = picture.GetPixel(x, y);
            // Red is in the top byte and alpha in the lowest; alpha is ignored and the backing is
            // opaque.
            sum += engine::Vec4(rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, 255) / 255.0f;
            ++count;
        }
    // An empty picture gives no samples, and the max then yields black instead of dividing by
    // zero.
    engine::Vec4 mean = sum / static_cast<float>(std::max(count, 1));
    return {engine::SrgbToLinear(mean.x), engine::SrgbToLinear(mean.y), engine::SrgbToLinear(mean.z), 1};
}
}  // namespace

void miniMapController::OnCreate() { Listen(gameplayManager::OnChangeCar, &miniMapController::OnChangeCar); }

void miniMapController::OnStart() {
    const MinimapScenePreset* preset =
        MinimapPresets::Find(std::string(MinimapPresets::kPathPrefix) + engine::Scenes::Active().Name());
    if (!preset || !preset->Sprite) {
        // A map without a picture shows no minimap rather than an empty frame.
        Owner().SetActive(false);
        return;
    }
    if (engine::Object* picture = minimap.Get()) {
        engine::Object& holder = *picture;
        if (engine::Image* image = holder.Get<engine::Image>()) {
            image->texture = preset->Sprite;
            image->preserveAspect = preset->PreserveAspect;
        }
        if (engine::RectTransform* box = holder.Get<engine::RectTransform>(); box && preset->OverrideMapSize)
            box->sizeDelta = preset->MapSize;
    }
    // Past the picture's edge the minimap shows the colour of that edge, as if the land went on.
    if (engine::Object* parent = _minimapParent.Get())
        if (engine::Image* backing = parent->Get<engine::Image>()) backing->color = EdgeColour(*preset->Sprite);
    scaleValMap = preset->ScaleValMap;
    scaleValMinimap = preset->ScaleValMinimap;
    mapOffset = preset->MapOffset;
    mapOffsetMinimap = preset->MapOffsetMinimap;
    _loopX = preset->LoopX;
    _loopZ = preset->LoopZ;
    _loopSizeX = preset->LoopSizeX;
    _loopSizeZ = preset->LoopSizeZ;
    // Negating x and y together is half a turn in the plane; on the parent it leaves the picture's
    // own offsets unchanged.
    if (engine::Object* parent = _minimapParent.Get(); parent && preset->ReversedMap) {
        engine::Vec3 scale = parent->LocalScale();
        parent->SetLocalScale({-scale.x, -scale.y, scale.z});
    }
    // Covers a car that was there before the listener could hear of it; OnFrame tries again while
    // there is none.
    TakePlayer();
}

void miniMapController::OnChangeCar(drive::CarController& car) { _player = car.Place(); }

void miniMapController::TakePlayer() {
    if (!gameplayManager::HasPlayerCar()) return;
    _player = engine::Ref<engine::Transform>(*gameplayManager::instance->loadedcar);
}

minimap::Mapping miniMapController::Mapping() const {
    // The order must match the fields of minimap::Mapping: swapped floats or flags would still
    // compile.
    return {scaleValMap, scaleValMinimap, mapOffset, mapOffsetMinimap, _loopX, _loopZ, _loopSizeX, _loopSizeZ};
}

void miniMapController::OnFrame() {
    if (!_player) TakePlayer();
    engine::Transform* player = _player.Get();
    if (!player) return;
    if (engine::Object* picture = minimap.Get()) {
        // With ScaleValMap 2, ScaleValMinimap 1 and no offsets, a player at (100, 5, 40) gives
        // (50, 20, 0): world z becomes the picture's y.
        engine::Vec3 offset = minimap::PictureOffset(Mapping(), player->Position());
        // The UI places elements by their rectangles, so the offset moves the picture's rectangle.
        if (auto* box = picture->Get<engine::RectTransform>()) box->anchoredPosition = {offset.x, offset.y};
        // Read after the rectangle has moved, so that only z changes here.
        engine::Vec3 local = picture->LocalPosition();
        picture->SetLocalPosition({local.x, local.y, offset.z});
    }
    if (engine::Object* pointer = arrow.Get()) {
        engine::Vec3 euler = pointer->LocalEulerAngles();
        // Yaw 0 gives 180, which turns an arrow drawn pointing down to point up.
        pointer->SetLocalEulerAngles({euler.x, euler.y, minimap::ArrowAngle(player->EulerAngles().y)});
    }
}

engine::Vec3 miniMapController::GetMinimapPosition(engine::Vec3 worldPosition) const {
    engine::Transform* player = _player.Get();
    // Without a player, mapOffset stands in and selects tile 0. With loops of 1000 m and the
    // player 2300 m along x from mapOffset, a point at 2400 m counts as 400 m before scaling.
    return minimap::MinimapPosition(Mapping(), worldPosition, player ? player->Position() : mapOffset);
}
