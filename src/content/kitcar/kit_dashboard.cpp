/*
 * Builds the dashboard's screen from small helpers that each make one element and return the
 * component to be driven later. Two dials stand in the bottom corners, with a cluster of gear,
 * bars and lamps between them. The indicator panel on the cluster keeps pointers to these images
 * and texts, and a feed beside it links the panel to the car. The widgets must therefore exist
 * before the panel is filled in, and the panel before the feed. A restart button and a line of key
 * help complete the screen.
 */
#include "content/kitcar/kit_dashboard.h"

#include <string>
#include <vector>

#include "content/kitcar/kit_car.h"
#include "content/screens/kit/kit.h"
#include "content/screens/kit/style.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/kitcar/car/kit_car_controller.h"
#include "game/kitcar/dashboard/kit_dashboard_feed.h"
#include "game/kitcar/dashboard/kit_indicator_panel.h"

using engine::Object;
using namespace content::kit;
using engine::Vec2;
using engine::Vec4;

namespace content::kitcar {

namespace {

constexpr float kDial = 300;      ///< canvas units across a dial
constexpr float kDialInset = 40;  ///< from the screen's bottom corners to a dial's edge
constexpr float kLamp = 54;

// The anchor is a point of the parent, from {0, 0} at its bottom left to {1, 1} at its top right.
// The offset leads from there to the element's centre, in canvas units.
Object& Element(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
    Object& made = engine::NewObject(name, &parent);
    made.Add<engine::RectTransform>().Pin(anchor, size, offset);
    return made;
}

engine::Text& Readout(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset, float fontSize,
                      Vec4 colour, const std::string& text) {
    Object& element = Element(parent, name, anchor, size, offset);
    engine::Text& label = element.Add<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.maxSize = fontSize;
    // The text may shrink to half its size to fit its box but never grows past it: a readout of 64
    // goes down to 32 at the least.
    label.minSize = fontSize * 0.5f;
    label.bestFit = true;
    label.horizontal = engine::Text::Align::Center;
    label.style = engine::FontStyle::Bold;
    label.color = colour;
    return label;
}

/// A dial: a faint full ring under the segments the panel fills.
engine::Image& Dial(Object& parent, const std::string& name, Vec2 anchor, Vec2 offset) {
    Object& face = Element(parent, name, anchor, Vec2(kDial), offset);
    engine::Image& disc = face.Add<engine::Image>();
    disc.texture = engine::Resources::Load<engine::Texture>(kDialFace);
    disc.color = Palette::kPanel;
    // The ring is 276 across on a face of 300, so 12 units of the disc show all round it. The
    // ring's image is what the function returns, so readouts placed on a dial's Owner() are
    // children of the ring.
    Object& ring = Element(face, "ring", {0.5f, 0.5f}, Vec2(kDial - 24), Vec2(0));
    engine::Image& base = ring.Add<engine::Image>();
    base.texture = engine::Resources::Load<engine::Texture>(kDialPicture);
    base.color = Palette::kSurfaceRaised;
    return base;
}

/// A bar under its name: the image fills from the left.
engine::Image& Bar(Object& parent, const std::string& name, Vec2 offset) {
    Object& track = Element(parent, name, {0.5f, 0}, {200, 14}, offset);
    engine::Image& fill = ProgressBar(track, Palette::kSurfaceRaised, Palette::kAccent);
    // The name is a child of the parent, not of the track, and is centred 19 units above it. Rows
    // of bars 40 units apart leave room for it.
    Readout(parent, name + " name", {0.5f, 0}, {200, 22}, offset + Vec2(0, 19), 16, Palette::kTextMuted, name);
    return fill;
}

engine::Image& Lamp(Object& parent, const std::string& label, float x) {
    // `x` counts from the middle of the parent's bottom edge to the lamp's centre.
    Object& lamp = Element(parent, label + " lamp", {0.5f, 0}, Vec2(kLamp, kLamp * 0.62f), {x, 24});
    engine::Image& image = lamp.Add<engine::Image>();
    image.texture = RoundedTexture();
    // Slicing keeps the rounded corners in shape while the middle stretches to the lamp's wide,
    // low box.
    image.type = engine::Image::Type::Sliced;
    image.border = Vec4(24);
    image.borderScale = 0.4f;
    Readout(lamp, label, {0.5f, 0.5f}, Vec2(kLamp, kLamp * 0.62f), Vec2(0), 16, Palette::kOnAccent, label);
    return image;
}

std::vector<Vec4> Shades(int count, Vec4 from, Vec4 to) {
    std::vector<Vec4> colours;
    // Both ends are included: for 12 shades the step is 1/11, the first is `from` and the last is
    // `to`. A single shade is `from`, which avoids dividing by zero, and a count of 0 gives an
    // empty list.
    for (int i = 0; i < count; ++i) colours.push_back(glm::mix(from, to, count > 1 ? float(i) / float(count - 1) : 0));
    return colours;
}

}  // namespace

void BuildKitDashboard(KitCarController& car) {
    Object& screen = Screen("Kit dashboard", 10);
    Object& cluster = Panel(screen, "cluster", false);
    // Centred 100 units up and 180 high, the cluster covers 10 to 190 above the screen's bottom
    // edge.
    cluster.Get<engine::RectTransform>()->Pin({0.5f, 0}, {420, 180}, {0, 100});
    // From a screen edge to a dial's centre: 40 + 300 / 2 = 190. The rpm dial takes it negated,
    // since it is pinned to the right corner.
    const float inset = kDialInset + kDial / 2;
    engine::Image& speedDial = Dial(screen, "speed dial", {0, 0}, {inset, inset});
    engine::Image& rpmDial = Dial(screen, "rpm dial", {1, 0}, {-inset, inset});

    KitIndicatorPanel& panel = cluster.Add<KitIndicatorPanel>([&](KitIndicatorPanel& p) {
        p.positionReferanceForSpeedTexts = &speedDial;
        p.positionReferanceForRpmTexts = &rpmDial;
        p.maxSpeed = 240;
        p.maxRpm = 8000;
        p.speedSubTextCount = 6;
        // 240 over 12 segments makes 20 for each, and 8000 over 16 makes 500. The colour lists
        // below hold one shade per segment, so a changed count needs its list changed too.
        p.speedSubSegCount = 12;
        p.rpmSubTextCount = 8;
        p.rpmSubSegCount = 16;
        p.radialDistance = 270;
        p.distanceFromCenter = 100;
        p.rpmRate = 1000;
        p.fontSize = 22;
        p.textColor = Palette::kTextMuted;
        p.speedColors = Shades(12, Linear({0.2f, 0.75f, 1, 1}), Palette::kAccent);
        // The last quarter of the rev range is the red line.
        p.rpmColors = Shades(16, Linear({0.2f, 0.75f, 1, 1}), Palette::kAccent);
        // Index 12 of 16 is where 8000 * 12 / 16 = 6000 rpm begins. This overwrites the end of the
        // blend, so it has to follow the call to Shades.
        for (size_t i = 12; i < p.rpmColors.size(); ++i) p.rpmColors[i] = Palette::kDanger;
        p.deactiveColor = Palette::kSurfaceRaised;
        p.activeColor = Linear({0.3f, 0.85f, 0.4f, 1});
        p.inUseColor = Palette::kAccent;
        p.warningColor = Palette::kDanger;
        p.normalColor = Palette::kText;
        p.speedMainTxt = &Readout(speedDial.Owner(), "speed", {0.5f, 0.5f}, {180, 70}, {0, 6}, 64, Palette::kText, "0");
        p.speedUnit =
            &Readout(speedDial.Owner(), "speed unit", {0.5f, 0.5f}, {140, 30}, {0, -44}, 22, Palette::kTextMuted, "");
        p.rpmMainTxt = &Readout(rpmDial.Owner(), "rpm", {0.5f, 0.5f}, {180, 60}, {0, 6}, 48, Palette::kText, "0");
        p.rpmUnit =
            &Readout(rpmDial.Owner(), "rpm unit", {0.5f, 0.5f}, {140, 30}, {0, -44}, 22, Palette::kTextMuted, "");
        p.gearTxt = &Readout(cluster, "gear", {0, 0}, {110, 110}, {70, 110}, 100, Palette::kAccent, "N");
        // The bars' centres lie 60 right of the cluster's middle, which puts them at 170 to 370 of
        // its 420 units, clear of the gear letter at 15 to 125.
        p.hpImg = &Bar(cluster, "POWER", {60, 140});
        p.torqueImg = &Bar(cluster, "TORQUE", {60, 100});
        p.fuelImg = &Bar(cluster, "FUEL", {60, 60});
        // Starts at 370, right where the fuel bar ends, and shares its height.
        p.FuelTxt = &Readout(cluster, "fuel text", {0.5f, 0}, {40, 22}, {180, 60}, 18, Palette::kText, "F");
        // The lamps stand 58 or 59 units apart and are 54 wide, so 4 to 5 units stay free between
        // them. The row reaches 202 to either side of the middle, just inside the panel's half
        // width of 210.
        p.absIndImg = &Lamp(cluster, "ABS", -175);
        p.tcsIndImg = &Lamp(cluster, "TCS", -117);
        p.shortIndImg = &Lamp(cluster, "LOW", -59);
        p.longIndImg = &Lamp(cluster, "HIGH", 0);
        p.fogIndImg = &Lamp(cluster, "FOG", 59);
        p.motorIndImg = &Lamp(cluster, "ENG", 117);
        p.electricIndImg = &Lamp(cluster, "BAT", 175);
    });
    // The feed keeps plain addresses of the car and the panel. The panel sits on the same object
    // as the feed.
    cluster.Add<KitDashboardFeed>([&](KitDashboardFeed& feed) {
        feed.car = &car;
        feed.dashboard = &panel;
    });

    // Half the width is 130, so the offset of -160 leaves 30 units between the button and the
    // screen's right edge.
    Object& corner = Element(screen, "restart corner", {1, 1}, {260, Space::kTouchTarget}, {-160, -80});
    SceneLoader& loader = corner.Add<SceneLoader>();
    engine::Button& restart = Button(corner, "Restart");
    // The button fills its corner element, so the size given there is also the area that can be
    // clicked.
    restart.Owner().Get<engine::RectTransform>()->Stretch();
    // The capture refers to the loader component itself, not to a local of this function, so it
    // still holds after the build returns.
    restart.onClick.Add(&loader, [&loader] { loader.ReloadScene(); });

    // 1200 wide and centred at 640, the line starts 40 units from the left edge, level with the
    // speed dial's edge below.
    Object& help = Element(screen, "help", {0, 1}, {1200, 40}, {640, -50});
    engine::Text& keys = help.Add<engine::Text>();
    keys.horizontal = engine::Text::Align::Start;
    keys.text =
        "W S drive and brake   A D steer   Space hand brake   Q E shift   L launch control   Z X V B signals   "
        "C camera";
    keys.fontSize = 24;
    keys.color = Palette::kTextMuted;
}

}  // namespace content::kitcar
