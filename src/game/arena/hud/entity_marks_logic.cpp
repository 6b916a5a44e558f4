/*
 * Keeps a list that pairs each mark's view with the entity it follows. The static calls pass to
 * the scene's single layer if there is one; creating a mark clones the template under
 * `_entitiesParent`. From then on OnFrame pulls position, heading and health from the entity,
 * which pushes no changes itself. Both sides of a pair are Refs that may come back null, and a
 * pair with either side gone is skipped.
 */
#include "game/arena/hud/entity_marks_logic.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/arena/hud/entity_to_minimap_component.h"
#include "game/health/health_controller.h"
#include "game/hud/minimap/mini_map_controller.h"

void EntityView::SetColor(engine::Vec4 colour) {
    if (engine::Image* image = _image.Get()) image->color = colour;
}

void EntityMarksLogic::RegisterEntity(EntityToMinimapComponent& entity) {
    if (EntityMarksLogic* marks = instance.Get()) {
        marks->CreateEntity(entity);
        return;
    }
    // A scene without a minimap (a bare rig, the garage) shows no marks: said, not warned of.
    engine::Log::Info("[EntityMarksLogic] No minimap marks in this scene for " + entity.Owner().name);
}

void EntityMarksLogic::UnregisterEntity(EntityToMinimapComponent& entity) {
    if (EntityMarksLogic* marks = instance.Get()) marks->DestroyEntity(entity);
}

void EntityMarksLogic::CreateEntity(EntityToMinimapComponent& entity) {
    if (!_entityViewPrefab || !_entitiesParent) {
        engine::Log::Warning("[EntityMarksLogic] " + Owner().name + " has no mark template or picture to put it on");
        return;
    }
    engine::Object& made = engine::Instantiate(*_entityViewPrefab, _entitiesParent.Get());
    EntityView* view = made.Get<EntityView>();
    if (!view) {
        engine::Log::Warning("[EntityMarksLogic] The mark template " + _entityViewPrefab->path + " has no view");
        engine::Destroy(made);
        return;
    }
    // Missing health does not refuse the mark: it is still made, and OnFrame colours it with a
    // share of 1.
    if (!entity.HealthController)
        engine::Log::Warning("[EntityMarksLogic] " + entity.Owner().name + " has no health: its mark shows it whole");
    // Placed now, so the mark does not wait at the template's own position for the next OnFrame.
    Place(*view, entity);
    _entities.push_back({view, &entity});
}

void EntityMarksLogic::DestroyEntity(EntityToMinimapComponent& entity) {
    // Runs from the back, so an erase shifts only entries already looked at. An entry goes even if
    // its view is already gone.
    for (size_t i = _entities.size(); i-- > 0;) {
        if (_entities[i].EntityToMinimapComponent.Get() != &entity) continue;
        if (EntityView* view = _entities[i].EntityView.Get()) engine::Destroy(view->Owner());
        _entities.erase(_entities.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void EntityMarksLogic::Place(EntityView& view, const EntityToMinimapComponent& entity) const {
    if (const miniMapController* minimap = _miniMapController.Get())
        if (engine::RectTransform* box = view.Owner().Get<engine::RectTransform>()) {
            engine::Vec3 at = minimap->GetMinimapPosition(entity.WorldPosition());
            box->anchoredPosition = {at.x, at.y};
        }
}

void EntityMarksLogic::OnFrame() {
    for (const Entity& entry : _entities) {
        EntityView* view = entry.EntityView.Get();
        const EntityToMinimapComponent* entity = entry.EntityToMinimapComponent.Get();
        if (!view || !entity) continue;
        Place(*view, *entity);
        engine::Vec3 euler = view->Owner().LocalEulerAngles();
        // The heading becomes a turn in the picture's plane with its sign reversed: a yaw of 180
        // gives 0, a yaw of 90 gives 90.
        view->Owner().SetLocalEulerAngles({euler.x, euler.y, -(entity->EulerAngles().y - 180)});
        const HealthController* health = entity->HealthController.Get();
        view->SetColor(_healthColorSo.GetColor(health ? health->HealthPercentage() : 1));
    }
}
