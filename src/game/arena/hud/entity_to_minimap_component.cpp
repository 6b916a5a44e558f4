/*
 * Enabling and disabling the component adds and removes its minimap mark, while the marks layer
 * reads position and angles from it on each frame.
 */
#include "game/arena/hud/entity_to_minimap_component.h"

#include "engine/scene/object.h"
#include "game/arena/hud/entity_marks_logic.h"

engine::Vec3 EntityToMinimapComponent::WorldPosition() const { return Owner().Position(); }
engine::Vec3 EntityToMinimapComponent::EulerAngles() const { return Owner().EulerAngles(); }

void EntityToMinimapComponent::OnEnable() { EntityMarksLogic::RegisterEntity(*this); }
void EntityToMinimapComponent::OnDisable() { EntityMarksLogic::UnregisterEntity(*this); }
