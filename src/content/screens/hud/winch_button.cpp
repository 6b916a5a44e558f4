#include "content/screens/hud/winch_button.h"

#include <memory>

#include "content/screens/hud/hud_buttons.h"
#include "content/screens/kit/kit.h"
#include "content/shapes/mesh_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "game/level/winch/grapple_effect.h"
#include "game/level/winch/grapple_tester.h"
#include "game/level/winch/winch_btn.h"

namespace content {

using namespace engine;
using namespace kit;

namespace {

// Canvas units on the 1920 x 1080 reference.
constexpr float kEdge = 48;
constexpr Vec2 kButtonSize{hud::kRightColumnWidth, hud::kRightColumnWidth};
constexpr float kIconSize = 52;
constexpr float kCaptionSize = 20;
constexpr float kIconRise = 24;     ///< the icon above the middle
constexpr float kCaptionDrop = 34;  ///< the two caption lines below it
constexpr float kBelowMiddle = 60;  ///< under the column of view buttons, above the pedals

constexpr float kRopeWidth = 0.05f;      ///< m
constexpr float kWinchPull = 8000;       ///< N: enough to drag a car off its parking hold
constexpr float kWinchLineSpeed = 2.5f;  ///< m/s the drum winds in
constexpr int kRopeTextureWidth = 64, kRopeTextureHeight = 16;
constexpr int kStrandsPerTile = 2;
constexpr float kHookRadius = 0.12f;  ///< m
constexpr float kHookWire = 0.025f;   ///< m

/// Two strands twisted round each other, dark and light, repeating along u.
std::shared_ptr<Texture> RopeTexture() {
    auto texture = std::make_shared<Texture>(kRopeTextureWidth, kRopeTextureHeight);
    texture->name = "winch rope";
    for (int y = 0; y < kRopeTextureHeight; ++y)
        for (int x = 0; x < kRopeTextureWidth; ++x) {
            const float along = static_cast<float>(x) / kRopeTextureWidth * kStrandsPerTile;
            const float across = static_cast<float>(y) / kRopeTextureHeight;
            const float twist = along + across * 0.5f;
            const float strand = twist - std::floor(twist);
            const float shade = 0.55f + 0.45f * std::sin(strand * 3.14159265f);  // round strands, dark in the lay
            const auto channel = [shade](float base) { return static_cast<uint32_t>(base * shade * 255); };
            const uint32_t rgba = channel(0.95f) << 24 | channel(0.52f) << 16 | channel(0.16f) << 8 | 0xffu;
            texture->SetPixel(x, y, rgba);
        }
    texture->Apply();
    return texture;
}

/// A steel loop that shows where the hook holds.
Object& Hook() {
    Object& hook = NewObject("winch hook");
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).Ring(kHookRadius, kHookWire).Sphere(kHookWire * 2.2f, 12, {.at = {0, -kHookRadius, 0}}).Done();
    auto steel = std::make_shared<Material>("standard");
    steel->SetColor("_Color", {0.72f, 0.74f, 0.78f, 1});
    steel->SetFloat("_Metallic", 1);
    steel->SetFloat("_Glossiness", 0.7f);
    hook.Add<MeshRenderer>([&](MeshRenderer& drawn) {
        drawn.mesh = mesh;
        drawn.materials = {steel};
    });
    hook.SetActive(false);
    return hook;
}

/// The rope shoots out in a wave that travels along it and dies away as it reaches the hook, then hangs a little.
void ShapeRope(GrappleEffect& rope) {
    rope.Curve = {.keys = {{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, -1}, {1, 0}}, .repeats = true};
    rope.MagnitudeOverTime = {.keys = {{0, 0.5f}, {0.35f, 0.25f}, {0.8f, 0}}};
    rope.MagnitudeOverDistance = {.keys = {{0, 0}, {0.25f, 1}, {0.85f, 0.5f}, {1, 0}}};
    rope.GravityOverDistance = {.keys = {{0, 0}, {0.5f, 1}, {1, 0}}};
    rope.GravityOverTime = {.keys = {{0, 1}, {1.2f, 0.25f}}};
    rope.Gravity = -0.6f;  // the sag hangs down
}

}  // namespace

void BuildWinch(Object& hud) {
    Object& origin = NewObject("winch rope");
    LineRenderer& line = origin.Add<LineRenderer>([](LineRenderer& made) {
        made.startWidth = made.endWidth = kRopeWidth;
        made.material = LineMaterial();
        made.material->blend = Material::Blend::Opaque;
        made.material->depthWrite = true;
        made.material->SetTexture("_MainTex", RopeTexture());
    });
    GrappleEffect& rope = origin.Add<GrappleEffect>([&](GrappleEffect& made) {
        made.lineRenderer = line;
        made.joint = Hook();
        ShapeRope(made);
    });
    origin.Add<GrappleTester>([&](GrappleTester& made) { made.grappleEffect = rope; });

    Object& button = Panel(hud, "Winch", false);
    RectTransform& box = *button.Get<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = Vec2(1, 0.5f);
    box.sizeDelta = kButtonSize;
    box.anchoredPosition = {-kEdge, -kBelowMiddle};
    engine::Button& press = button.Add<engine::Button>();
    press.targetGraphic = button.Get<Image>();
    Text& icon = Icon(button, "anchor", kIconSize);
    icon.Box().Pin({0.5f, 0.5f}, Vec2(kIconSize * 1.2f), {0, kIconRise});
    Text& caption = Label(button, "START\nWINCH", kCaptionSize);
    caption.style = FontStyle::Bold;
    caption.horizontal = Text::Align::Center;
    caption.Box().Pin({0.5f, 0.5f}, {kButtonSize.x, kCaptionSize * 2.6f}, {0, -kCaptionDrop});
    winchBtn& winch = button.Add<winchBtn>([&](winchBtn& made) {
        made.txt = caption;
        made.icn = icon;
        made.colors = {Palette::kText, Palette::kAccent, Palette::kDanger};
        made.winchSpeed = -kWinchPull;
        made.lineSpeed = kWinchLineSpeed;
    });
    press.onClick.Add(&winch, &winchBtn::click);
}

}  // namespace content
