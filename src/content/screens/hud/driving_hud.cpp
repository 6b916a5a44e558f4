/*
 * Assembles the touch HUD from kit widgets as one tree of objects under a single canvas.
 * BuildDrivingHud puts a touchDriving component on the canvas first, because the pedal and
 * steering builders store handles to what they make in its fields. The arrows, the wheel and the
 * slider are all built into the same bottom left corner, each under its own group object, so that
 * a scheme can be switched as a whole through the group handle. The cluster, the survival meter
 * and the respawn button don't touch touchDriving; they wire their own components. Positions
 * derive from the constants at the top, measured from the corner or edge that an element is
 * anchored to.
 */
#include "content/screens/hud/driving_hud.h"

#include "content/screens/hud/dashboard_panel.h"
#include "content/screens/hud/rocket_controls.h"
#include "content/screens/kit/kit.h"
#include "content/screens/menu/menu_texts.h"
#include "engine/scene/object.h"
#include "game/damage/meter/survival_chance.h"
#include "game/hud/dashboard_widgets.h"
#include "game/hud/gears_value.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/hud/speedometer.h"
#include "game/hud/survival_label.h"
#include "game/hud/tachometer.h"
#include "game/level/controls/steering_wheel_dial.h"
#include "game/level/controls/touch_driving.h"
#include "game/level/controls/touch_pedal.h"
#include "game/level/controls/ui_joystick.h"
#include "game/level/reset_button.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

// Canvas units on the 1920 x 1080 reference.
constexpr float kEdge = 48;  ///< from the screen's edges to the controls
constexpr Vec2 kThrottleSize{176, 264};
constexpr Vec2 kBrakeSize{176, 200};
constexpr Vec2 kHandbrakeSize{128, 112};
// The header can't see these sizes, so it states the stack's height as a plain number, and this
// check ties the two together: 48 + 200 + 24 + 112 = 384. Changing the edge, the medium space or
// either pedal's height stops the build until the header's number follows.
static_assert(hud::kPedalStackTop == kEdge + kBrakeSize.y + Space::kMedium + kHandbrakeSize.y);
constexpr Vec2 kArrowSize{184, 184};
constexpr float kWheelDiameter = 300;
constexpr float kWheelMarkSize = 36;
// The inset and the width put the rim between 10 and 42 units in from the wheel's outer edge; the
// mark's orbit is worked out from the same two numbers.
constexpr float kWheelRimInset = 10;
constexpr float kWheelRimWidth = 32;
constexpr float kWheelHubRadius = 40;
constexpr Vec2 kSliderSize{480, 128};
constexpr float kSliderKnob = 112;
constexpr float kDialDiameter = hud::kClusterDiameter;
constexpr float kDialRing = 14;  ///< thickness of the rev arc
constexpr Vec2 kSurvivalSize{236, 88};
constexpr float kBarHeight = 8;
constexpr float kPedalIcon = 96;  ///< icon size on the pedals and arrows
constexpr float kSpeedSize = 68;
constexpr float kHandbrakeIcon = 60;
constexpr Vec2 kSteerLineSize{36, 6};       ///< the steering line over the cluster
constexpr float kSteerLineReach = 70;       ///< how far it slides at full lock
constexpr float kSpeedTopKmh = 240;         ///< the speed arcs fill by this
constexpr float kRevArcStartDegrees = 211;  ///< a 242 degree arc, open at the bottom
// 0.672 x 360 is about 242 degrees, so this has to change together with the start angle. The arc
// stays level because 211 and 211 - 242 = -31 lie equally far from 90.
constexpr float kSpeedArcShare = 0.672f;    ///< of a circle that the speed arc spans, like the rev arc
/// The pads the thumbs rest on are lighter than the kit's panels, so that the road shows through them.
const Vec4 kPad = Linear({0.055f, 0.063f, 0.082f, 0.62f});

/// A dark translucent pad the thumb holds, with an icon in its middle.
touchPedal& Pedal(Object& parent, const std::string& name, const std::string& icon, Vec2 size, Vec2 at,
                  Vec4 ink = Palette::kText, float iconSize = kPedalIcon) {
    Object& pad = Panel(parent, name, false);
    RectTransform& box = *pad.Get<RectTransform>();
    // Anchors and pivot share the parent's bottom right corner, so `at` runs from that corner to
    // the pad's own, and a negative x moves the pad inwards.
    box.anchorMin = box.anchorMax = box.pivot = Vec2(1, 0);
    box.sizeDelta = size;
    box.anchoredPosition = at;
    touchPedal& pedal = pad.Add<touchPedal>();
    pedal.targetGraphic = pad.Get<Image>();
    pad.Get<Image>()->color = kPad;
    // The kit's panel shape, in the accent, over the pad.
    Object& glow = Panel(pad, "Glow", false);
    glow.Get<RectTransform>()->Stretch();
    Image& glowFace = *glow.Get<Image>();
    glowFace.color = Palette::kAccentSoft;
    // The glow covers the whole pad; were it a raycast target, it could take the touches meant for
    // the pedal beneath it.
    glowFace.raycastTarget = false;
    // A tint with zero alpha hides the glow without losing its accent colour; the pedal gets the
    // image to work with.
    glowFace.tint = Vec4(1, 1, 1, 0);
    pedal.glow = glowFace;
    Icon(pad, icon, iconSize, ink);
    return pedal;
}

/// Puts an element's pivot at a corner of its parent (0 or 1 each), `size` large, `offset` in from that corner.
void Corner(Object& element, Vec2 corner, Vec2 size, Vec2 offset) {
    RectTransform& box = *element.Get<RectTransform>();
    // With anchors and pivot on one point the size is absolute, and the offset keeps the parent's
    // axis directions: from a right or top corner, inwards is negative.
    box.anchorMin = box.anchorMax = box.pivot = corner;
    box.sizeDelta = size;
    box.anchoredPosition = offset;
}

// An invisible container that fills its parent. Its children can still anchor to the screen's
// corners through it, and deactivating it hides them together.
Object& Group(Object& parent, const std::string& name) {
    Object& group = NewObject(name, &parent);
    group.Add<RectTransform>().Stretch();
    return group;
}

// Makes a round image that leaves `inset` units free on each side of its parent. It never catches
// touches, so discs can be stacked on a control without blocking it.
Image& Disc(Object& parent, const std::string& name, float inset, Vec4 color) {
    Object& disc = NewObject(name, &parent);
    disc.Add<RectTransform>().Stretch(Vec4(inset));
    Image& image = disc.Add<Image>();
    image.texture = RoundedTexture();  // its corners are as large as itself: a disc
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// A disc drawn as a radial sector, empty until its fill amount is raised. It looks like a ring
// only once a smaller disc covers its middle, as "Hole" does in the cluster.
Image& Arc(Object& parent, const std::string& name, float inset, Vec4 color) {
    Image& arc = Disc(parent, name, inset, color);
    arc.type = Image::Type::Filled;
    arc.fillMethod = Image::FillMethod::Radial;
    arc.fillStartDegrees = kRevArcStartDegrees;
    arc.fillAmount = 0;
    return arc;
}

// Lays the pads out leftwards from the bottom right corner. The throttle's right edge is at -48
// and its left at -224; a gap of 24 puts the brake's right edge at -248 and its left at -424, and
// the nitro starts at -448.
void BuildPedals(Object& screen, touchDriving& driving) {
    driving.throttle =
        Pedal(screen, "Throttle", "keyboard_double_arrow_up", kThrottleSize, {-kEdge, kEdge}, Palette::kAccent);
    driving.throttle->buttonType = touchPedal::ButtonType::Gas;
    driving.brake = Pedal(screen, "Brake", "keyboard_double_arrow_down", kBrakeSize,
                          {-kEdge - kThrottleSize.x - Space::kMedium, kEdge});
    driving.brake->buttonType = touchPedal::ButtonType::Break;
    // Half the difference in width centres it over the brake: its right edge is at -248 - 24 =
    // -272, so its middle is at -272 - 64 = -336, just as the brake's is at -248 - 88 = -336.
    driving.handbrake = Pedal(screen, "Handbrake", "back_hand", kHandbrakeSize,
                              {-kEdge - kThrottleSize.x - Space::kMedium - (kBrakeSize.x - kHandbrakeSize.x) * 0.5f,
                               kEdge + kBrakeSize.y + Space::kMedium},
                              Palette::kText, kHandbrakeIcon);
    // Beside the brake, under the same thumb; the level driver hides it for an electric car. Above the throttle
    // the side buttons' column would cover it.
    driving.nitro =
        Pedal(screen, "Nitro", "whatshot", kHandbrakeSize,
              {-kEdge - kThrottleSize.x - kBrakeSize.x - 2 * Space::kMedium, kEdge}, Palette::kAccent, kHandbrakeIcon);
}

void BuildArrows(Object& screen, touchDriving& driving) {
    Object& group = Group(screen, "Arrows");
    driving.arrowsGroup = group;
    // Pedal anchors to the bottom right, so the position given here is only a placeholder; Corner
    // then moves both arrows to the bottom left, at x = 48 and x = 48 + 184 + 24 = 256.
    driving.steerLeft = Pedal(group, "SteerLeft", "chevron_left", kArrowSize, {0, 0});
    driving.steerRight = Pedal(group, "SteerRight", "chevron_right", kArrowSize, {0, 0});
    Corner(driving.steerLeft->Owner(), {0, 0}, kArrowSize, {kEdge, kEdge});
    Corner(driving.steerRight->Owner(), {0, 0}, kArrowSize, {kEdge + kArrowSize.x + Space::kMedium, kEdge});
}

// Stacks discs from the largest to the smallest, each covering the middle of those before it. The
// order matters: "Inside" turns both the rim and the accent ring into bands 32 units wide, and the
// hub goes on top.
void BuildWheel(Object& screen, touchDriving& driving) {
    Object& group = Group(screen, "Wheel");
    driving.wheelGroup = group;
    Object& wheel = NewObject("SteeringWheel", &group);
    wheel.Add<RectTransform>();
    Corner(wheel, {0, 0}, Vec2(kWheelDiameter), {kEdge, kEdge});
    Image& pad = wheel.Add<Image>();
    pad.texture = RoundedTexture();
    pad.color = kPad;
    // A light rim round a dark centre and a small hub: a wheel, seen from the driver's seat.
    Disc(wheel, "Rim", kWheelRimInset, Linear({1, 1, 1, 0.22f}));
    // Over the rim, a ring that runs down as the wheel turns.
    Image& ring = Disc(wheel, "Ring", kWheelRimInset, Palette::kAccentSoft);
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial;
    ring.fillStartDegrees = 90;
    Disc(wheel, "Inside", kWheelRimInset + kWheelRimWidth, Linear({0.04f, 0.045f, 0.06f, 0.82f}));
    // An inset of 150 - 40 = 110 on each side leaves a disc of radius 40.
    Disc(wheel, "Hub", kWheelDiameter * 0.5f - kWheelHubRadius, Palette::kSurfaceRaised);
    Object& mark = NewObject("Mark", &wheel);
    mark.Add<RectTransform>().Pin({0.5f, 0.5f}, Vec2(kWheelMarkSize));
    Image& dot = mark.Add<Image>();
    dot.texture = RoundedTexture();
    dot.color = Palette::kAccent;
    dot.raycastTarget = false;
    steeringWheelDial& dial = wheel.Add<steeringWheelDial>();
    dial.targetGraphic = pad;
    // Places the mark on the rim's centre line, as a share of the wheel's radius: 1 - (10 + 16) /
    // 150 is about 0.827, or 124 units from the middle. The mark is a separate child that the dial
    // gets a handle to.
    dial.markRadiusShare = 1 - (kWheelRimInset + kWheelRimWidth * 0.5f) / (kWheelDiameter * 0.5f);
    dial.mark = mark.Get<RectTransform>();
    driving.wheel = dial;
    timeFiller& filler = wheel.Add<timeFiller>();
    // The filler links the two: it reads from the dial and drives the ring's image, so both have
    // to exist by now.
    filler.rotator = dial;
    filler.img = ring;
}

void BuildSlider(Object& screen, touchDriving& driving) {
    Object& group = Group(screen, "Slider");
    driving.sliderGroup = group;
    Object& base = Panel(group, "SteeringSlider", false);
    Corner(base, {0, 0}, kSliderSize, {kEdge, kEdge});
    base.Get<Image>()->color = kPad;
    Icon(base, "chevron_left", kPedalIcon * 0.6f, Palette::kTextMuted).Box().Pin({0, 0.5f}, Vec2(kPedalIcon), {60, 0});
    Icon(base, "chevron_right", kPedalIcon * 0.6f, Palette::kTextMuted)
        .Box()
        .Pin({1, 0.5f}, Vec2(kPedalIcon), {-60, 0});
    Object& knob = NewObject("Knob", &base);
    knob.Add<RectTransform>().Pin({0.5f, 0.5f}, Vec2(kSliderKnob));
    Image& face = knob.Add<Image>();
    face.texture = RoundedTexture();
    face.color = Palette::kAccent;
    face.raycastTarget = false;
    // The knob travels along a track inset by its own radius, so that at full lock it still sits inside the base.
    Object& track = NewObject("Track", &base);
    // Half the knob's 112 comes off each end, so the track is 480 - 112 = 368 wide. A knob centred
    // 184 from the middle reaches 184 + 56 = 240, exactly the base's edge.
    track.Add<RectTransform>().Stretch({kSliderKnob * 0.5f, 0, kSliderKnob * 0.5f, 0});
    UIJoystick& stick = base.Add<UIJoystick>();
    stick.targetGraphic = base.Get<Image>();
    stick.backgroundSprite = track.Get<RectTransform>();
    stick.handleSprite = knob.Get<RectTransform>();
    driving.slider = stick;
}

void BuildCluster(Object& screen) {
    Object& dial = NewObject("Cluster", &screen);
    dial.Add<RectTransform>();
    // The pivot is at the bottom middle, so the offset of 232 - 208 = 24 is the gap under the
    // dial, and its top lands on kClusterTop.
    Corner(dial, {0.5f, 0}, Vec2(kDialDiameter), {0, hud::kClusterTop - kDialDiameter});
    Image& face = dial.Add<Image>();
    face.texture = RoundedTexture();
    face.color = Palette::kPanel;
    face.raycastTarget = false;

    Image& track = Arc(dial, "RevTrack", kDialRing * 0.5f, Palette::kSurfaceRaised);
    // Unlike the live arc, the track is filled at once to the full span, so the unused part of the
    // range shows behind the revs.
    track.fillAmount = kSpeedArcShare;
    tachometer& revs = dial.Add<tachometer>();
    revs.img = Arc(dial, "Revs", kDialRing * 0.5f, Palette::kAccent);
    revs.normColor = Palette::kAccent;
    revs.overColor = Palette::kDanger;
    // Covers everything more than 21 units in from the edge. The arcs begin 7 units in, which
    // leaves a visible band of 14, the ring's thickness. It must come after the arcs and before
    // the texts.
    Disc(dial, "Hole", kDialRing * 1.5f, Linear({0.07f, 0.08f, 0.1f, 1}));

    speedometer& speed = dial.Add<speedometer>();
    Text& number = Label(dial, "0", kSpeedSize);
    number.style = FontStyle::Bold;
    number.horizontal = Text::Align::Center;
    // Keeps the digits at one size whatever the number's length.
    number.bestFit = false;
    number.Box().Pin({0.5f, 0.5f}, {kDialDiameter, kSpeedSize * 1.2f}, {0, 16});
    speed.text = number;
    // The first entry is 240 / 0.672, about 357: the value for a whole circle at which 240 takes
    // up exactly the arc's share.
    speed.spedparts = {kSpeedTopKmh / kSpeedArcShare, kSpeedTopKmh, kSpeedTopKmh};
    Text& unit = Label(dial, menu::Text("SpeedUnitKmh"), Type::kCaption, Palette::kTextMuted);
    unit.horizontal = Text::Align::Center;
    menu::Localise(unit.Owner(), "SpeedUnitKmh");
    unit.Box().Pin({0.5f, 0.5f}, {kDialDiameter, Type::kCaption * 1.3f}, {0, -28});

    gearsValue& gear = dial.Add<gearsValue>();
    Text& letter = Label(dial, "N", Type::kHeading, Palette::kAccent);
    letter.style = FontStyle::Bold;
    letter.horizontal = Text::Align::Center;
    letter.Box().Pin({0.5f, 0}, {kDialDiameter, Type::kHeading * 1.2f}, {0, 0});
    gear.text = letter;

    Object& line = NewObject("SteerLine", &dial);
    // Anchored to the dial's top edge and raised above it, so the line stands outside the disc.
    line.Add<RectTransform>().Pin({0.5f, 1}, kSteerLineSize, {0, Space::kSmall + kSteerLineSize.y});
    Image& bar = line.Add<Image>();
    bar.texture = RoundedTexture();
    bar.color = Palette::kAccent;
    bar.raycastTarget = false;
    line.Add<gearLine>([](gearLine& slide) { slide.maxX = kSteerLineReach; });

    // With a manual gearbox, a button either side of the cluster shifts down (left) and up (right).
    Object& shifters = NewObject("Shifters", &dial);
    shifters.Add<RectTransform>().Stretch();
    // Sits on the dial rather than on the shifters, so hiding the buttons leaves this component
    // active to show them again.
    gearButton& shift = dial.Add<gearButton>();
    shift.buttons = shifters;
    const struct {
        const char* name;
        const char* icon;
        float side;
        bool up;
    } kShifts[] = {{"GearDown", "remove", -1, false}, {"GearUp", "add", 1, true}};
    for (const auto& s : kShifts) {
        engine::Button& button = IconButton(shifters, s.name, s.icon);
        Corner(button.Owner(), {s.side < 0 ? 0.0f : 1.0f, 0.5f}, Vec2(Space::kTouchTarget),
               {s.side * (Space::kTouchTarget * 0.5f + Space::kMedium), 0});
        // Corner set the pivot to the cluster's edge; moving it to the button's middle makes the
        // offset of half a button plus 24 leave a gap of 24 on either side.
        button.Owner().Get<RectTransform>()->pivot = {0.5f, 0.5f};
        button.Owner().Get<Image>()->color = Palette::kPanel;
        // Copied so that the handler owns its value: `s` refers to a local array that is gone by
        // the time of a click.
        bool up = s.up;
        button.onClick.Add(&shift, [&shift, up] { up ? shift.gearUp() : shift.gearDown(); });
    }
    // Hidden from the start; the gearButton holds the handle to them.
    shifters.SetActive(false);
}

void BuildSurvival(Object& screen, survivalChance& meter) {
    Object& panel = Panel(screen, "Survival", false);
    Corner(panel, {0, 1}, kSurvivalSize, {kEdge, -kEdge});
    panel.Get<Image>()->raycastTarget = false;
    Icon(panel, "favorite", Type::kIcon, Palette::kAccent)
        .Box()
        .Pin({0, 0.5f}, Vec2(Type::kIcon * 1.2f), {Space::kMedium, 2});
    Text& value = Label(panel, "100%", Type::kHeading);
    value.style = FontStyle::Bold;
    value.Box().Stretch({Space::kMedium + Type::kIcon * 1.2f + Space::kSmall, kBarHeight, Space::kMedium, 0});
    Object& track = NewObject("Track", &panel);
    track.Add<RectTransform>().Stretch();
    RectTransform& trackBox = *track.Get<RectTransform>();
    // Collapses the stretched box onto the panel's bottom edge. The width still follows the panel,
    // so the size's x is a difference, 236 - 48 = 188 units, while its y is now the plain height
    // of 8.
    trackBox.anchorMax.y = 0;
    trackBox.sizeDelta = {-2 * Space::kMedium, kBarHeight};
    trackBox.pivot = {0.5f, 0};
    trackBox.anchoredPosition = {0, Space::kSmall};
    Image& trackFace = track.Add<Image>();
    trackFace.color = Palette::kSurface;
    trackFace.raycastTarget = false;
    Object& fill = NewObject("Fill", &track);
    fill.Add<RectTransform>().Stretch();
    Image& bar = fill.Add<Image>();
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.raycastTarget = false;

    survivalLabel& label = panel.Add<survivalLabel>();
    // The label connects the meter passed in by the caller with the text and the bar; the builder
    // sets no colour on the bar itself and hands over the two end colours instead.
    label.meter = meter;
    label.text = value;
    label.bar = bar;
    label.healthyColor = Palette::kAccent;
    label.wreckedColor = Palette::kDanger;
    label.colors = {Palette::kDanger, Palette::kAccent, Palette::kText};
}

void BuildRespawn(Object& screen) {
    engine::Button& respawn = IconButton(screen, "Respawn", "refresh");
    Corner(respawn.Owner(), {1, 1}, Vec2(Space::kTouchTarget), {-kEdge, -kEdge});
    respawn.Owner().Get<Image>()->color = Palette::kPanel;
    respawn.onClick.Add(&respawn, [] {
        // The instance is looked up at each click, so the HUD can be built before a reset button
        // exists; without one the click does nothing.
        if (resetButton::instance) resetButton::instance->reset(resetButton::InterstitialSource::respawn_click, false);
    });
}

}  // namespace

// The touchDriving component has to be added before the pedal and steering builders run. None of
// the three steering groups is hidden here.
engine::Object& BuildDrivingHud(survivalChance& meter) {
    Object& screen = Screen("HUD");
    screen.Add<GameplayUiHolder>();
    touchDriving& driving = screen.Add<touchDriving>();
    BuildCluster(screen);
    BuildSurvival(screen, meter);
    BuildRespawn(screen);
    BuildPedals(screen, driving);
    BuildArrows(screen, driving);
    BuildWheel(screen, driving);
    BuildSlider(screen, driving);
    BuildDashboard(screen);
    BuildRocketControls(screen);
    return screen;
}

}  // namespace content
