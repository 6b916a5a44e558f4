/*
 * Shows a frame rate figure on its own canvas, as several offset copies of one text. Creation
 * settles which counter survives and builds the copies; each frame then adds to a running sum, and
 * when the interval runs out the mean is written to every copy.
 */
#include "framework/ui/fps_counter.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

namespace framework {

namespace {
constexpr int kOverEverything = 2000;  ///< canvas sorting order
constexpr float kLabelSlack = 50;      ///< pixels the label is wider than the measured text
constexpr float kLineHeight = 1.2f;    ///< of the font size
}  // namespace

void FPSCounter::Initialize() {
    if (instance) return;
    engine::NewObject("FPS Counter").Add<FPSCounter>();
}

std::string FPSCounter::DisplayText(float fps) {
    // In the default rounding mode 59.5 and 60.5 both show as 60.
    return "FPS: " + std::to_string(static_cast<long long>(std::nearbyint(fps)));
}

void FPSCounter::OnCreate() {
    // A duplicate leaves before building a label, and `OnDestroy` then keeps `instance` because it
    // names the other counter.
    if (instance && instance.Get() != this) {
        engine::Destroy(Owner());
        return;
    }
    instance = this;
    engine::KeepAcrossScenes(Owner());
    BuildLabel();
}

void FPSCounter::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void FPSCounter::BuildLabel() {
    engine::Object& root = Owner();
    root.Add<engine::RectTransform>();
    engine::Canvas& canvas = root.Add<engine::Canvas>();
    canvas.scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    canvas.sortingOrder = kOverEverything;
    auto copy = [&](engine::Vec2 shift, engine::Vec4 color) {
        engine::Object& element = engine::NewObject("FPS", &root);
        engine::RectTransform& box = element.Add<engine::RectTransform>();
        engine::Text& text = element.Add<engine::Text>();
        text.fontSize = std::floor(fontSize);
        text.color = color;
        text.wrap = false;
        text.text = displayText;
        // Measured once, on the first copy, so that all copies share one width.
        if (textWidth == 0) textWidth = text.PreferredSize().x;
        // From the top right corner: the text's width and the offset in from the right, `yOffset` down.
        box.anchorMin = box.anchorMax = box.pivot = {1, 1};
        box.sizeDelta = {textWidth + kLabelSlack, fontSize * kLineHeight};
        // For a text 200 wide the box is 250 wide and its right edge lies 50 in from the screen's,
        // so its left edge is at 300, the offset plus the text.
        box.anchoredPosition = {-(xOffset + textWidth) + box.sizeDelta.x + shift.x, -yOffset - shift.y};
        copies_.emplace_back(text);
    };
    // The fraction is dropped: a width of 1 gives 8 outline copies, and below 1 there are none.
    int reach = static_cast<int>(outlineWidth);
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dy = -reach; dy <= reach; ++dy)
            if (dx != 0 || dy != 0) copy({static_cast<float>(dx), static_cast<float>(dy)}, outlineColor);
    copy({0, 0}, textColor);
}

void FPSCounter::OnStart() { timeLeft = updateInterval; }

void FPSCounter::OnFrame() {
    float frame = engine::Time::Delta();
    if (frame <= 0) return;  // a stopped clock has no rate to count
    timeLeft -= frame;
    // The delta is in game time, so the scale cancels out: at double speed and 60 real frames a
    // second, 2 / (1/30) is 60.
    accum += engine::Time::Scale() / frame;
    ++frames_;
    if (timeLeft > 0) return;
    fps_ = accum / static_cast<float>(frames_);
    timeLeft = updateInterval;
    accum = 0;
    frames_ = 0;
    std::string shown = DisplayText(fps_);
    for (const engine::Ref<engine::Text>& text : copies_)
        if (text) text->text = shown;
}

}  // namespace framework
