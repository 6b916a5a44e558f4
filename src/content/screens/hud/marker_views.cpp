#include "content/screens/hud/marker_views.h"

#include <algorithm>

#include "content/screens/hud/dashboard_panel.h"
#include "content/screens/hud/driving_hud.h"
#include "content/screens/hud/hud_buttons.h"
#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/markers/bot_marker.h"
#include "game/hud/markers/checkpoint_marker.h"
#include "game/hud/markers/marker_views.h"
#include "game/hud/minimap/minimap_arrow.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

constexpr float kPointerSide = 84;      ///< canvas units
constexpr float kArrowSide = 40;        ///< canvas units
constexpr float kArrowRadius = 72;      ///< canvas units from the pointer's middle to the arrow circling it
constexpr float kMarkerSide = 72;       ///< canvas units
constexpr float kDistanceShare = 2.4f;  ///< the distance read-out's width against its plate's
constexpr float kReadoutHeight = Type::kCaption * 1.3f;  ///< canvas units
constexpr float kReadoutRise = Type::kCaption;           ///< canvas units the read-out's top stands over the plate's
/// How far the pointer reaches from its middle: sideways its read-out, upwards the read-out over the plate or the
/// arrow circling it, whichever is further.
constexpr float kPointerReachAcross = std::max(kPointerSide * kDistanceShare, kArrowRadius * 2 + kArrowSide) / 2;
constexpr float kPointerReachUp = std::max(kPointerSide / 2 + kReadoutRise, kArrowRadius + kArrowSide / 2);
/// Downwards only the arrow reaches beyond the plate.
constexpr float kPointerReachDown = kArrowRadius + kArrowSide / 2;
/// A pointer held at an edge stands clear of what the HUD keeps there, read-out and arrow and all: the dashboard's
/// column on the left, the buttons' column on the right, their row along the top and the pedals, steering and speed
/// cluster along the bottom.
constexpr float kLeftInset = hud::kEdge + kDashboardSize.x + Space::kMedium + kPointerReachAcross;
constexpr float kRightInset = hud::kEdge + hud::kRightColumnWidth + Space::kMedium + kPointerReachAcross;
constexpr float kTopInset = hud::kEdge + Space::kTouchTarget + Space::kMedium + kPointerReachUp;
constexpr float kBottomInset = hud::kPedalStackTop + Space::kMedium + kPointerReachDown;

/// The view covers the screen and draws nothing itself.
void ClearFullScreen(Object& view) {
    view.Get<RectTransform>()->Stretch();
    if (Image* backdrop = view.Get<Image>()) backdrop->color = Vec4(0);
}

Object& Plate(Object& parent, const char* name, float side) {
    Object& plate = Panel(parent, name, false);
    plate.Get<RectTransform>()->Pin({0.5f, 0.5f}, Vec2(side));
    plate.Get<Image>()->raycastTarget = false;
    return plate;
}

/// The distance read-out over the plate, clear of an arrow circling beneath it.
Text& DistanceOver(Object& plate, float side) {
    Text& metres = Label(plate, "", Type::kCaption, Palette::kText);
    metres.horizontal = Text::Align::Center;
    metres.wrap = false;
    metres.Box().Pin({0.5f, 1}, {side * kDistanceShare, kReadoutHeight}, {0, kReadoutRise});
    return metres;
}

}  // namespace

void BuildBotMarkerView(Object& view) {
    ClearFullScreen(view);
    Object& holder = NewObject("Holder", &view);
    holder.Add<RectTransform>().Stretch({kLeftInset, kBottomInset, kRightInset, kTopInset});
    Object& pointer = Plate(holder, "Pointer", kPointerSide);
    Text& icon = Icon(pointer, "directions_car", Type::kIcon, Palette::kAccent);
    Text& metres = DistanceOver(pointer, kPointerSide);
    Object& arrow = NewObject("Arrow", &pointer);
    arrow.Add<RectTransform>().Pin({0.5f, 0.5f}, Vec2(kArrowSide));
    arrow.Add<Image>().raycastTarget = false;
    arrow.Add<minimapArrow>();
    BotMarker& marker = view.Add<BotMarker>([&](BotMarker& m) {
        m._icons = {"navigation", "directions_car", "local_taxi", "local_shipping"};
        m.holder = holder.Get<RectTransform>();
        m.pointer = pointer.Get<RectTransform>();
        m.pointerArrow = arrow.Get<RectTransform>();
        m.pointerRadius = kArrowRadius;
        m._iconImage = &icon;
        m.distanceText = &metres;
    });
    view.Add<BotMarkerView>([&](BotMarkerView& v) { v._marker = &marker; });
}

void BuildCheckpointMarkerView(Object& view) {
    ClearFullScreen(view);
    Object& plate = Plate(view, "Marker", kMarkerSide);
    Icon(plate, "place", Type::kIcon, Palette::kText);
    Text& metres = DistanceOver(plate, kMarkerSide);
    CheckpointMarker& marker = view.Add<CheckpointMarker>([&](CheckpointMarker& m) {
        m.markerRoot = plate.Get<RectTransform>();
        m.markerImage = plate.Get<Image>();
        m.distanceText = &metres;
        m._markerDefaultColor = Palette::kPanel;
        m._markerForwardColor = Palette::kAccent;
    });
    view.Add<CheckpointMarkerView>([&](CheckpointMarkerView& v) { v._marker = &marker; });
}

}  // namespace content
