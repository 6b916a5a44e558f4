#include "content/screens/hud/damage_indicator_view.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/damage/meter/indicator_damage.h"
#include "game/hud/views/bounce_attention.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

// Canvas units on the 1920 x 1080 reference.
/// From the screen's top right corner to the panel: beside the column of buttons at the right edge and under the
/// row at the top, clear of the messages in the middle.
constexpr Vec2 kFromCorner{-hud::kDamageIndicatorRight, -168};
constexpr Vec2 kPanelSize{hud::kDamageIndicatorWidth, 210};  ///< the panel round the car
constexpr Vec2 kCarSize{110, 170};                           ///< the car from above, wheels included

/// One piece of the car: its lower-left corner and size in the car's box, nose at the top.
struct Piece {
    int part;
    const char* name;
    Vec2 at, size;
};

// The wheels stand out at the sides; the body runs from x 12 to 98.
constexpr Piece kPieces[] = {
    {0, "FrontBumper", {16, 156}, {78, 14}}, {1, "LeftFender", {12, 110}, {16, 42}},
    {2, "RightFender", {82, 110}, {16, 42}}, {3, "Radiator", {38, 140}, {34, 12}},
    {4, "Engine", {32, 112}, {46, 24}},      {5, "LeftDoors", {12, 42}, {16, 64}},
    {6, "RightDoors", {82, 42}, {16, 64}},   {7, "BackBumper", {16, 0}, {78, 14}},
    {8, "WheelFL", {0, 116}, {10, 30}},      {9, "WheelFR", {100, 116}, {10, 30}},
    {10, "WheelRL", {0, 22}, {10, 30}},      {11, "WheelRR", {100, 22}, {10, 30}},
};

}  // namespace

void BuildDamageIndicator(Object& hud, indicatorDamage& damage) {
    Object& panel = Panel(hud, "DamageIndicator", false);
    panel.Get<RectTransform>()->Pin({1, 1}, kPanelSize, kFromCorner);
    panel.Get<Image>()->raycastTarget = false;
    Object& car = NewObject("Car", &panel);
    car.Add<RectTransform>().Pin({0.5f, 0.5f}, kCarSize);
    // The cabin between the doors, in the panel's own shade, so that the pieces read as one car.
    Object& cabin = NewObject("Cabin", &car);
    RectTransform& cabinBox = cabin.Add<RectTransform>();
    cabinBox.anchorMin = cabinBox.anchorMax = cabinBox.pivot = Vec2(0);
    cabinBox.anchoredPosition = {30, 18};
    cabinBox.sizeDelta = {50, 90};
    Image& cabinFace = cabin.Add<Image>();
    cabinFace.color = Palette::kSurface;
    cabinFace.raycastTarget = false;
    damage.damageCol = {Palette::kSurfaceRaised, Palette::kAccent, Palette::kDanger};
    for (const Piece& piece : kPieces) {
        Object& made = NewObject(piece.name, &car);
        RectTransform& box = made.Add<RectTransform>();
        box.anchorMin = box.anchorMax = box.pivot = Vec2(0);
        box.anchoredPosition = piece.at;
        box.sizeDelta = piece.size;
        Image& face = made.Add<Image>();
        face.raycastTarget = false;
        damage.damageParts[static_cast<size_t>(piece.part)] = face;
        if (piece.part == static_cast<int>(DamageMark::engine))
            damage._engineBounceAttention = made.Add<BounceAttention>();
    }
    damage.view = panel;
    panel.SetActive(false);
}

}  // namespace content
