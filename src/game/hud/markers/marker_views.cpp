/*
 * Passes the race's calls on to the markers and shows or hides the views' own objects. Settings
 * and targets go straight into the marker, which uses them on its own frames, while Show and Hide
 * touch only the view's object.
 */
#include "game/hud/markers/marker_views.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/hud/markers/bot_marker.h"
#include "game/hud/markers/checkpoint_marker.h"

namespace {

// Logs a missing marker under the view's type and object name, then returns null so that the
// caller skips its work.
template <class Marker>
Marker* Told(const engine::Ref<Marker>& marker, const engine::Component& view) {
    if (!marker) engine::Log::Warning("[" + view.TypeName() + "] " + view.Owner().name + " has no marker");
    return marker.Get();
}

}  // namespace

void BotMarkerView::Initialize(std::vector<engine::Ref<engine::Transform>> opponents, engine::Transform* player) {
    if (BotMarker* marker = Told(_marker, *this)) marker->Initialize(std::move(opponents), player);
}

void BotMarkerView::Show() { Owner().SetActive(true); }
void BotMarkerView::Hide() { Owner().SetActive(false); }

void CheckpointMarkerView::Initialize(bool forwardDifferentColorMarker) {
    if (CheckpointMarker* marker = Told(_marker, *this))
        marker->ForwardDifferentColorMarker = forwardDifferentColorMarker;
}

void CheckpointMarkerView::UpdateMarker(engine::Transform* target) {
    // Only stores the target; a marker that has hidden itself is not activated by this.
    if (CheckpointMarker* marker = Told(_marker, *this)) marker->target = target;
}

// Shown, the view tracks again whatever target it was given.
void CheckpointMarkerView::Show() { Owner().SetActive(true); }
void CheckpointMarkerView::Hide() { Owner().SetActive(false); }
