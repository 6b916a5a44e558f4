/*
 * Builds the weather panel at the top middle of the screen: an icon at each end and a whole-number
 * slider between them. The slider sits on a transparent strip that takes the touches, while the
 * track, fill and knob are only drawn and ignore them. The caller gets the slider back with its
 * range set and has to connect it to the weather.
 */
#include "content/screens/hud/weather_slider.h"

#include "content/screens/kit/kit.h"
#include "engine/scene/object.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {
// Canvas units on the 1920 x 1080 reference.
constexpr Vec2 kPanelSize{560, Space::kTouchTarget};
constexpr float kEdge = 48;      ///< from the top of the screen, as the HUD's other corners
constexpr float kIconSlot = 88;  ///< width kept for each end's icon
constexpr float kTrackHeight = 10;
constexpr float kKnobSize = 64;

Image& Face(Object& element, Vec4 colour) {
    Image& face = element.Add<Image>();
    face.texture = RoundedTexture();
    face.color = colour;
    face.raycastTarget = false;
    return face;
}
}  // namespace

engine::Slider& BuildWeatherSlider(Object& screen) {
    Object& panel = Panel(screen, "Weather", false);
    panel.Get<RectTransform>()->Pin({0.5f, 1}, kPanelSize, {0, -kEdge});
    panel.Get<Image>()->raycastTarget = false;
    Icon(panel, "wb_sunny", Type::kIcon, Palette::kTextMuted).Box().Pin({0, 0.5f}, Vec2(kIconSlot), {0, 0});
    Icon(panel, "thunderstorm", Type::kIcon, Palette::kTextMuted).Box().Pin({1, 0.5f}, Vec2(kIconSlot), {0, 0});

    // The whole strip between the icons takes the thumb, however thin the track it shows.
    Object& area = NewObject("WeatherSlider", &panel);
    // Leaves 560 - 2 * 88 = 384 units between the icon slots.
    area.Add<RectTransform>().Stretch({kIconSlot, 0, kIconSlot, 0});
    Image& hit = area.Add<Image>();
    // Invisible, but still the image that receives touches for the slider.
    hit.color = Vec4(0);
    Object& track = NewObject("Track", &area);
    RectTransform& trackBox = track.Add<RectTransform>();
    // Half a knob is kept free at each end, so a knob centred on the end of the 320 unit track
    // stays inside the strip and off the icons.
    trackBox.Stretch({kKnobSize * 0.5f, 0, kKnobSize * 0.5f, 0});
    // Must follow Stretch: once both vertical anchors meet at the middle, sizeDelta.y is the
    // track's full height instead of an addition to the strip's.
    trackBox.anchorMin.y = trackBox.anchorMax.y = 0.5f;
    trackBox.sizeDelta.y = kTrackHeight;
    Face(track, Palette::kSurfaceRaised);
    Object& fill = NewObject("Fill", &track);
    fill.Add<RectTransform>().sizeDelta = Vec2(0);
    Face(fill, Palette::kAccent);
    Object& knob = NewObject("Handle", &track);
    // The height is an addition to the track's when the handle's anchors span it: 54 + 10 gives
    // the full 64 of the knob.
    knob.Add<RectTransform>().sizeDelta = Vec2(kKnobSize, kKnobSize - kTrackHeight);
    Image& knobFace = Face(knob, Palette::kText);

    engine::Slider& slider = area.Add<engine::Slider>();
    slider.minValue = kWeatherSliderLowest;
    slider.maxValue = kWeatherSliderHighest;
    slider.wholeNumbers = true;
    slider.fill = *fill.Get<RectTransform>();
    slider.handle = *knob.Get<RectTransform>();
    slider.targetGraphic = knobFace;
    return slider;
}

}  // namespace content
