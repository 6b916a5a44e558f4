#include "content/screens/hud/dashboard_panel.h"

#include <string>

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/hud/dashboard_widgets.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

// Canvas units on the 1920 x 1080 reference.
constexpr float kEdge = 48;                  ///< from the screen's left edge, as the other controls
constexpr float kBelowMinimap = 484;         ///< from the screen's top: under the survival meter and the minimap
constexpr Vec2 kPanelSize = kDashboardSize;  ///< its foot stays clear of the on-screen steering wheel
constexpr float kInset = Space::kSmall;      ///< from the panel's edges to what is in it
constexpr float kGap = 10;                   ///< between the bars, the g-meter and the graph
constexpr float kBarHeight = 6;
constexpr float kBarGap = 14;         ///< from one bar's top to the next
constexpr float kBarLabelWidth = 32;  ///< the letter before each bar
constexpr float kMeterSize = 64;      ///< the g-meter's square
constexpr float kUnitsPerG = 24;      ///< canvas units the dot moves per g
constexpr float kDotSize = 10;
constexpr Vec2 kGraphSize{276, 40};  ///< throttle and brake over the last second
constexpr int kGraphSamples = 50;    ///< at 0.02 s apart
constexpr float kFigureSize = 18;
constexpr float kLetterSize = 14;
/// As light as the driving pads, so that the road shows through.
const Vec4 kPanelInk = Linear({0.055f, 0.063f, 0.082f, 0.62f});
const Vec4 kThrottleInk = Linear({0.36f, 0.82f, 0.45f, 1});  ///< the graph's green throttle line

Object& Box(Object& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at) {
    Object& made = NewObject(name, &parent);
    RectTransform& box = made.Add<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = anchor;
    box.sizeDelta = size;
    box.anchoredPosition = at;
    return made;
}

/// A flat face, or with `round` a disc (the g-meter and its dot).
Image& Face(Object& on, Vec4 color, bool round = false) {
    Image& face = on.Add<Image>();
    if (round) face.texture = RoundedTexture();
    face.color = color;
    face.raycastTarget = false;
    return face;
}

/// A read-only bar that fills from the left: one of the pedals, or the steering to one side.
Ref<engine::Slider> Bar(Object& panel, const std::string& name, const std::string& letter, int row, Vec4 ink) {
    float top = -kInset - static_cast<float>(row) * kBarGap;
    Text& caption = Label(panel, letter, kLetterSize, Palette::kTextMuted);
    caption.Box().Pin({0, 1}, {kBarLabelWidth, kBarGap}, {kInset, top});
    float width = kPanelSize.x - 2 * kInset - kBarLabelWidth;
    Object& track =
        Box(panel, name, {0, 1}, {width, kBarHeight}, {kInset + kBarLabelWidth, top - (kBarGap - kBarHeight) * 0.5f});
    Face(track, Palette::kSurfaceRaised);
    Object& fill = NewObject("Fill", &track);
    fill.Add<RectTransform>().Stretch();
    fill.Get<RectTransform>()->sizeDelta = Vec2(0);
    Face(fill, ink);
    engine::Slider& bar = track.Add<engine::Slider>();
    bar.fill = *fill.Get<RectTransform>();
    bar.interactable = false;
    return bar;
}

void BuildBars(Object& panel, inputStats& stats) {
    stats.throttle = Bar(panel, "ThrottleBar", "T", 0, kThrottleInk);
    stats.brake = Bar(panel, "BrakeBar", "B", 1, Palette::kDanger);
    stats.clutch = Bar(panel, "ClutchBar", "C", 2, Palette::kTextMuted);
    stats.handBrake = Bar(panel, "HandbrakeBar", "H", 3, Palette::kAccent);
    stats.leftSteer = Bar(panel, "SteerLeftBar", "L", 4, Palette::kAccent);
    stats.rightSteer = Bar(panel, "SteerRightBar", "R", 5, Palette::kAccent);
}

void BuildGMeter(Object& panel, inputStats& stats) {
    float below = kInset + kGraphSize.y + kGap;
    Object& meter = Box(panel, "GMeter", {0, 0}, Vec2(kMeterSize), {kInset, below});
    Face(meter, Palette::kSurface, true);
    Face(Box(meter, "CrossX", {0.5f, 0.5f}, {kMeterSize, 1}, {0, 0}), Palette::kSurfaceRaised);
    Face(Box(meter, "CrossY", {0.5f, 0.5f}, {1, kMeterSize}, {0, 0}), Palette::kSurfaceRaised);
    // The trail's points are the dot's places about the meter's middle, so its own corner sits there.
    Object& trail = Box(meter, "Trail", {0.5f, 0.5f}, Vec2(0), {0, 0});
    trail.Get<RectTransform>()->pivot = {0, 0};
    PolyLine& line = trail.Add<PolyLine>();
    line.color = Palette::kAccentSoft;
    line.thickness = 2;
    Object& dot = Box(meter, "Dot", {0.5f, 0.5f}, Vec2(kDotSize), {0, 0});
    Face(dot, Palette::kAccent, true);
    stats.gPos = dot;
    stats.lineRend = line;
    stats.size = kUnitsPerG;
    float left = kInset + kMeterSize + kGap;
    const char* names[] = {"GX", "GY", "G"};
    Ref<Text>* figures[] = {&stats.gX, &stats.gY, &stats.gF};
    for (int i = 0; i < 3; ++i) {
        Text& figure = Label(panel, i == 2 ? "0.00g" : i == 0 ? "0.00gx" : "0.00gy", kFigureSize, Palette::kText);
        figure.Owner().name = names[i];
        figure.Box().Pin({0, 0}, {kPanelSize.x - left - kInset, kMeterSize / 3},
                         {left, below + kMeterSize * static_cast<float>(2 - i) / 3});
        *figures[i] = figure;
    }
}

void BuildGraph(Object& panel) {
    Object& graph = Box(panel, "Telemetry", {0, 0}, kGraphSize, {kInset, kInset});
    Face(graph, Palette::kSurface);
    telemetry& lines = graph.Add<telemetry>([&](telemetry& made) {
        made.size = kGraphSamples;
        made.maxX = kGraphSize.x;
        made.maxY = kGraphSize.y;
    });
    Object& green = Box(graph, "Throttle", {0, 0}, kGraphSize, {0, 0});
    PolyLine& throttle = green.Add<PolyLine>();
    throttle.color = kThrottleInk;
    Object& red = Box(graph, "Brake", {0, 0}, kGraphSize, {0, 0});
    PolyLine& brake = red.Add<PolyLine>();
    brake.color = Palette::kDanger;
    lines.greenLine = throttle;
    lines.redLine = brake;
}

}  // namespace

void BuildDashboard(Object& screen) {
    Object& panel = Panel(screen, "Dashboard", false);
    RectTransform& box = *panel.Get<RectTransform>();
    box.Pin({0, 1}, kPanelSize, {kEdge, -kBelowMinimap});
    panel.Get<Image>()->color = kPanelInk;
    panel.Get<Image>()->raycastTarget = false;
    inputStats& stats = panel.Add<inputStats>();
    BuildBars(panel, stats);
    BuildGMeter(panel, stats);
    BuildGraph(panel);
}

}  // namespace content
