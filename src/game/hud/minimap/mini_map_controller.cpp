#include "game/hud/minimap/mini_map_controller.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/minimap/minimap_scene_preset.h"
#include "game/level/gameplay_manager.h"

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
    scaleValMap = preset->ScaleValMap;
    scaleValMinimap = preset->ScaleValMinimap;
    mapOffset = preset->MapOffset;
    mapOffsetMinimap = preset->MapOffsetMinimap;
    _loopX = preset->LoopX;
    _loopZ = preset->LoopZ;
    _loopSizeX = preset->LoopSizeX;
    _loopSizeZ = preset->LoopSizeZ;
    if (engine::Object* parent = _minimapParent.Get(); parent && preset->ReversedMap) {
        engine::Vec3 scale = parent->LocalScale();
        parent->SetLocalScale({-scale.x, -scale.y, scale.z});
    }
    TakePlayer();
}

void miniMapController::TakePlayer() {
    gameplayManager* level = gameplayManager::instance.Get();
    engine::Object* car = level ? level->car.Get() : nullptr;
    _player = car ? engine::Ref<engine::Transform>(*car) : engine::Ref<engine::Transform>();
}

minimap::Mapping miniMapController::Mapping() const {
    return {scaleValMap, scaleValMinimap, mapOffset, mapOffsetMinimap, _loopX, _loopZ, _loopSizeX, _loopSizeZ};
}

void miniMapController::OnFrame() {
    if (!_player) TakePlayer();
    engine::Transform* player = _player.Get();
    if (!player) return;
    if (engine::Object* picture = minimap.Get()) {
        engine::Vec3 offset = minimap::PictureOffset(Mapping(), player->Position());
        // The UI places elements by their rectangles, so the offset moves the picture's rectangle.
        if (auto* box = picture->Get<engine::RectTransform>()) box->anchoredPosition = {offset.x, offset.y};
    }
    if (engine::Object* pointer = arrow.Get()) {
        engine::Vec3 euler = pointer->LocalEulerAngles();
        pointer->SetLocalEulerAngles({euler.x, euler.y, minimap::ArrowAngle(player->EulerAngles().y)});
    }
}

engine::Vec3 miniMapController::GetMinimapPosition(engine::Vec3 worldPosition) const {
    engine::Transform* player = _player.Get();
    return minimap::MinimapPosition(Mapping(), worldPosition, player ? player->Position() : mapOffset);
}
