#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/single.h"
#include "game/arena/hud/health_color_so.h"

namespace engine {
class Image;
class Object;
class Template;
}  // namespace engine
class EntityToMinimapComponent;
class miniMapController;

/// One mark on the minimap.
class EntityView : public engine::Component {
public:
    engine::Ref<engine::Image> _image;

    void SetColor(engine::Vec4 colour);
};

/// The minimap's layer of marks: one per registered object, kept over its place on the moving picture, turned with
/// its heading and coloured by its health.
class EntityMarksLogic : public engine::Single<EntityMarksLogic> {
public:
    struct Entity {
        engine::Ref<::EntityView> EntityView;
        engine::Ref<::EntityToMinimapComponent> EntityToMinimapComponent;
    };

    engine::Ref<engine::Object> _entitiesParent;          ///< the picture the marks ride on
    const engine::Template* _entityViewPrefab = nullptr;  ///< a mark: an object with its `EntityView`
    engine::Ref<miniMapController> _miniMapController;
    HealthColorSO _healthColorSo;

    /// A mark for `entity` on the scene's layer; nothing (and a warning) when the scene has none.
    static void RegisterEntity(EntityToMinimapComponent& entity);
    /// Takes away every mark that follows `entity`.
    static void UnregisterEntity(EntityToMinimapComponent& entity);

    void CreateEntity(EntityToMinimapComponent& entity);
    void DestroyEntity(EntityToMinimapComponent& entity);
    const std::vector<Entity>& Entities() const { return _entities; }

private:
    void OnFrame() override;
    void OnDestroy() override { _entities.clear(); }
    void Place(EntityView& view, const EntityToMinimapComponent& entity) const;

    std::vector<Entity> _entities;
};
