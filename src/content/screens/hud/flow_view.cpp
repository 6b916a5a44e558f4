#include "content/screens/hud/flow_view.h"

#include <cmath>
#include <memory>

#include "content/screens/hud/side_button.h"
#include "content/screens/kit/kit.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "game/level/flow/aero_box.h"
#include "game/level/flow/aero_box_keeper.h"
#include "game/level/flow/aero_dynamic_shower.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

// Canvas units on the 1920 x 1080 reference.
constexpr float kFromTop = 280;  ///< under the record button

constexpr int kLines = 9;
constexpr float kSpan = 1.7f;         ///< m across the car that the lines cover
constexpr float kLineWidth = 0.035f;  ///< m
constexpr float kLift = 0.06f;        ///< m off the skin
constexpr float kSpacing = 0.16f;     ///< m between a line's points
constexpr int kPoints = 40;           ///< 6.4 m: from ahead of the nose to behind the tail
constexpr float kStreaksPerLine = 7;  ///< dashes of air along one line
constexpr float kStreamSpeed = 1.2f;  ///< dashes a second
constexpr int kStreakTextureWidth = 64, kStreakTextureHeight = 4;

/// A soft dash that fades in and out along u: the lines scroll it to show the air moving.
std::shared_ptr<Texture> StreakTexture() {
    auto texture = std::make_shared<Texture>(kStreakTextureWidth, kStreakTextureHeight);
    texture->name = "air streak";
    for (int x = 0; x < kStreakTextureWidth; ++x) {
        const float along = static_cast<float>(x) / kStreakTextureWidth;
        const float pulse = std::pow(std::sin(along * 3.14159265f), 2.0f);
        const uint32_t alpha = static_cast<uint32_t>((0.25f + 0.75f * pulse) * 255);
        for (int y = 0; y < kStreakTextureHeight; ++y) texture->SetPixel(x, y, 0xffffff00u | alpha);
    }
    texture->Apply();
    return texture;
}

/// Smooth skin is cool blue, a sharp turn warm red.
ColourGradient TurnColours() {
    return {.colours = {
                {{0.25f, 0.75f, 1}, 0}, {{0.35f, 1, 0.55f}, 0.35f}, {{1, 0.85f, 0.2f}, 0.65f}, {{1, 0.3f, 0.2f}, 1}}};
}

ColourGradient OffSkinColours() { return {.colours = {{{0.35f, 0.6f, 1}, 0}, {{0.6f, 0.85f, 1}, 1}}}; }

void BuildHolder(Object& holder, const std::shared_ptr<Material>& material) {
    for (int i = 0; i < kLines; ++i) {
        Object& emitter = NewObject("flow line " + std::to_string(i), &holder);
        const float across = -kSpan * 0.5f + kSpan * static_cast<float>(i) / (kLines - 1);
        emitter.SetLocalPosition({across, 0, 0});
        LineRenderer& line = emitter.Add<LineRenderer>([&](LineRenderer& made) {
            made.startWidth = made.endWidth = kLineWidth;
            made.material = material;
            made.textureScale = {kStreaksPerLine, 1};
            made.useWorldSpace = false;
        });
        emitter.Add<aeroDynamicShower>([&](aeroDynamicShower& made) {
            made.line = line;
            made.flowCount = kPoints;
            made.period = kSpacing;
            made.upVal = kLift;
            made.speedOffsetVal = kStreamSpeed;
            made.transitColor = TurnColours();
            made.normalColor = OffSkinColours();
        });
    }
    holder.Add<aeroBox>();
}

}  // namespace

void BuildFlowView(Object& hud) {
    std::shared_ptr<Material> material = LineMaterial();
    material->name = "air flow";
    material->SetTexture("_MainTex", StreakTexture());
    aeroBoxKeeper& keeper = NewObject("flow view").Add<aeroBoxKeeper>([&](aeroBoxKeeper& made) {
        made.buildHolder = [material](Object& holder) { BuildHolder(holder, material); };
    });

    engine::Button& toggle = SideButton(hud, "FlowView", "air", kFromTop);
    toggle.onClick.Add(&keeper, &aeroBoxKeeper::Toggle);
}

}  // namespace content
