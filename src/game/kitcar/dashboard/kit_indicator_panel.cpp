/*
 * Builds two dials out of stacked arc images and then, each frame, turns the panel's plain value
 * fields into fills, texts and colours. Starting up creates the segments and scale numbers once;
 * after that a frame only adjusts them. Dials, bars and lamps follow every frame, while the
 * printed read-outs wait for a timer. Divisors are checked before either path divides by them, and
 * images or texts that aren't set are passed over.
 */
#include "game/kitcar/dashboard/kit_indicator_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
// Share of the remaining gap a bar closes per frame: from 0 towards 100 it reads 5, then 9.75.
constexpr float kBarFollowRate = 0.05f;
constexpr int kLowLevel = 10;  ///< percent below which oil and fuel read in the warning colour
constexpr char kSegmentPicture[] = "Images/InnerUnColored";

void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (image) image->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void Paint(const engine::Ref<engine::Image>& image, engine::Vec4 colour) {
    if (image) image->color = colour;
}

// Places one number on a circle around the base's centre and returns its text. At distance 100,
// -180 degrees gives the offset (-100, 0).
engine::Text& ScaleNumber(engine::Image& base, const KitIndicatorPanel& panel, const std::string& value,
                          float degrees) {
    engine::Object& label = engine::NewObject("scale " + value, &base.Owner());
    auto& place = label.Add<engine::RectTransform>();
    const float a = degrees * kDegToRad;
    place.Pin({0.5f, 0.5f}, engine::Vec2(static_cast<float>(panel.fontSize) * 3, static_cast<float>(panel.fontSize)),
              engine::Vec2(std::cos(a), std::sin(a)) * static_cast<float>(panel.distanceFromCenter));
    engine::Text& text = label.Add<engine::Text>();
    text.text = value;
    text.bestFit = true;
    text.maxSize = static_cast<float>(panel.fontSize);
    text.minSize = text.maxSize * 0.5f;
    text.fontSize = text.maxSize;
    text.horizontal = engine::Text::Align::Center;
    text.color = panel.textColor;
    text.family = panel.fontAsset;
    return text;
}

// Each segment is an arc over the whole base, starting at the same -90 degrees, rather than a
// slice of its own. A higher index gets the longer arc and lies further down, so just the part
// beyond its neighbour shows.
void Segments(engine::Image& base, const std::vector<engine::Vec4>& colours, int count, bool clockwise,
              std::vector<engine::Ref<engine::Image>>& into) {
    std::shared_ptr<engine::Texture> picture = engine::Resources::Load<engine::Texture>(kSegmentPicture);
    // Sized up front because the loop fills the slots from the back.
    into.assign(static_cast<size_t>(count), {});
    // Made from the last down, so that segment 0 is drawn on top.
    for (int index = count - 1; index >= 0; --index) {
        engine::Object& segment = engine::NewObject("segment " + std::to_string(index), &base.Owner());
        segment.Add<engine::RectTransform>().Stretch();
        engine::Image& image = segment.Add<engine::Image>();
        image.texture = picture;
        image.type = engine::Image::Type::Filled;
        image.fillMethod = engine::Image::FillMethod::Radial;
        image.fillStartDegrees = -90;
        image.fillClockwise = clockwise;
        image.fillAmount = 0;
        image.raycastTarget = false;
        // A segment without a colour in the list keeps the image's own.
        if (index < static_cast<int>(colours.size())) image.color = colours[static_cast<size_t>(index)];
        into[static_cast<size_t>(index)] = &image;
    }
}

}  // namespace

// Multiplies before dividing, since whole-number division first would lose the fraction: 120 of
// 240 over 270 gives 135, where 120 / 240 would give 0. A value above the maximum goes past the
// sweep; `update` caps it.
int KitIndicatorPanel::NeedleAngle(int value, int maximum, int sweep) { return maximum ? value * sweep / maximum : 0; }

// Writes the 1 back into the field, so a zero warns once and not on every frame. Negative values
// are left as they are.
void KitIndicatorPanel::GuardDivisors() {
    for (int* divisor : {&maxSpeed, &maxRpm, &speedSubTextCount, &speedSubSegCount, &rpmSubTextCount, &rpmSubSegCount,
                         &rpmRate, &maxTorque, &maxHp})
        if (*divisor == 0) {
            engine::Log::Warning("[KitIndicatorPanel] {}: a dial count or maximum of 0 reads as 1", Owner().name);
            *divisor = 1;
        }
}

// Keeps its own copy of the layout, so that later fills use the same counts the segments were made
// with. The text counts and rpmRate must not be 0 here.
void KitIndicatorPanel::panelSection::CreateFields(KitIndicatorPanel& p) {
    speedSubSegCount = p.speedSubSegCount;
    rpmSubSegCount = p.rpmSubSegCount;
    speedSubTextCount = p.speedSubTextCount;
    rpmSubTextCount = p.rpmSubTextCount;
    maxSpeed = p.maxSpeed;
    maxRpm = p.maxRpm;
    radialDistance = p.radialDistance;
    speedSegmentColors = p.speedColors;
    rpmSegmentColors = p.rpmColors;
    speedSubs.clear();
    rpmSubs.clear();
    if (engine::Image* base = p.positionReferanceForSpeedTexts.Get()) {
        // Runs to the count inclusive, as 6 intervals need 7 numbers: 0, 40 and so on up to 240,
        // placed from -90 down to -360 degrees.
        for (int i = 0; i <= speedSubTextCount; ++i) {
            const int degrees = -90 - (i * radialDistance) / speedSubTextCount;
            speedSubs.emplace_back(&ScaleNumber(*base, p, std::to_string((i * maxSpeed) / speedSubTextCount),
                                                static_cast<float>(degrees)));
        }
        Segments(*base, speedSegmentColors, speedSubSegCount, true, speedSectionsImg);
    }
    if (engine::Image* base = p.positionReferanceForRpmTexts.Get()) {
        for (int i = 0; i <= rpmSubTextCount; ++i) {
            // Mirrors the speed dial by adding the angle. With 8 intervals over 270 degrees, the
            // first step is 33 after truncation, so "1" sits at -57.
            const int degrees = (i * radialDistance) / rpmSubTextCount - 90;
            rpmSubs.emplace_back(&ScaleNumber(*base, p, std::to_string(((i * maxRpm) / rpmSubTextCount) / p.rpmRate),
                                              static_cast<float>(degrees)));
        }
        Segments(*base, rpmSegmentColors, rpmSubSegCount, false, rpmSectionsImg);
    }
}

// Fills segment i to the needle's angle or to its own end, whichever is smaller. Speed 100 of 240
// over 270 degrees gives 112 with steps of 45, so six segments reach 45, 90, 112, 112, 112 and
// 112, the last three hidden under the third. Dividing by 360 turns degrees into a share of the
// full circle.
void KitIndicatorPanel::panelSection::update(int speedValue, int rpmValue, int sweep) {
    auto fill = [sweep](std::vector<engine::Ref<engine::Image>>& segments, int value, int maximum, int count) {
        const int angle = NeedleAngle(value, maximum, sweep);
        const int step = sweep / count;
        for (size_t i = 0; i < segments.size(); ++i)
            SetFill(segments[i], static_cast<float>(std::min(angle, static_cast<int>(i + 1) * step)) / 360.0f);
    };
    fill(speedSectionsImg, speedValue, maxSpeed, speedSubSegCount);
    fill(rpmSectionsImg, rpmValue, maxRpm, rpmSubSegCount);
}

void KitIndicatorPanel::OnStart() { initialize(); }

void KitIndicatorPanel::initialize() {
    // Has to come before CreateFields, which divides by these counts.
    GuardDivisors();
    lastUpdateTime = engine::Time::Unscaled();
    panel.CreateFields(*this);
    SetText(speedUnit, SpeedUnits == PanelEnums::SpeedUnits::Mile ? "MPH" : "Km/H");
    SetText(rpmUnit, "x" + std::to_string(rpmRate));
    gear = "N";
    torque = hp = speed = rpm = 0;
    maxTorque = maxHp = 1;
    SetText(speedMainTxt, "0");
    SetText(rpmMainTxt, "0");
    SetText(gearTxt, "N");
    // mainFog, electiricalError, the two enable flags and the oil and fuel levels aren't reset, so
    // what was set before the start stays.
    absInUse = tcsInUse = mainLong = mainShort = engineError = false;
    for (const auto* bar : {&fuelImg, &oilImg, &torqueImg, &hpImg}) SetFill(*bar, 0);
    Paint(carImg, carColor);
}

void KitIndicatorPanel::OnFrame() {
    GuardDivisors();
    // The maxima can change while running, so their copies are renewed. The counts aren't, because
    // the existing segments depend on them.
    panel.maxSpeed = maxSpeed;
    panel.maxRpm = maxRpm;
    panel.update(speed, rpm, radialDistance);
    torqueLerp += (static_cast<float>(torque) - torqueLerp) * kBarFollowRate;
    hpLerp += (static_cast<float>(hp) - hpLerp) * kBarFollowRate;
    SetFill(hpImg, hpLerp / static_cast<float>(maxHp));
    SetFill(torqueImg, torqueLerp / static_cast<float>(maxTorque));
    SetFill(oilImg, static_cast<float>(oilLevel) / 100);
    SetFill(fuelImg, static_cast<float>(fuelLevel) / 100);
    const double now = engine::Time::Unscaled();
    const auto since = static_cast<int64_t>((now - lastUpdateTime) * 1000);
    // The remainder alone would miss a long frame: 1050 ms leaves 50, below a limit of 100, and
    // the second test catches it. That test also makes any limit of 999 or more refresh at 1000
    // ms.
    if (static_cast<float>(since % 1000) > dataUpdateSpeed || since >= 1000) {
        lastUpdateTime = now;
        SetText(speedMainTxt, std::to_string(speed));
        SetText(rpmMainTxt, std::to_string(rpm));
        SetText(gearTxt, gear);
        if (OilTxt) OilTxt->color = oilLevel < kLowLevel ? warningColor : normalColor;
        if (FuelTxt) FuelTxt->color = fuelLevel < kLowLevel ? warningColor : normalColor;
    }
    checkIndicators();
}

void KitIndicatorPanel::checkIndicators() {
    // A system that is switched off shows dark even if its in-use flag is set.
    auto lamp = [this](bool enabled, bool inUse) {
        return !enabled ? deactiveColor : inUse ? inUseColor : activeColor;
    };
    Paint(absIndImg, lamp(absEnable, absInUse));
    Paint(tcsIndImg, lamp(tcsEnable, tcsInUse));
    Paint(longIndImg, mainLong ? longLightColor : deactiveColor);
    Paint(shortIndImg, mainShort ? activeColor : deactiveColor);
    Paint(fogIndImg, mainFog ? fogLightColor : deactiveColor);
    // Switches the icon's whole object, which stays visible while any of the three lights is on.
    if (lightsIcon) lightsIcon->Owner().SetActive(mainLong || mainShort || mainFog);
    Paint(motorIndImg, engineError ? warningColor : deactiveColor);
    Paint(electricIndImg, electiricalError ? warningColor : deactiveColor);
}

// Takes the active scene's name at the moment of the call, so the component needs no scene name of
// its own.
void SceneLoader::ReloadScene() { engine::Scenes::Load(engine::Scenes::Active().Name()); }
