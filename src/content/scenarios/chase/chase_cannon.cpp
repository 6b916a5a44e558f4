#include "content/scenarios/chase/chase_cannon.h"

#include <memory>
#include <string>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/road.h"
#include "content/screens/hud/damage_indicator_view.h"
#include "content/screens/hud/hud_buttons.h"
#include "content/screens/hud/side_button.h"
#include "content/screens/kit/kit.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/scenarios/entry/level_components.h"
#include "game/world/cannon/cannon.h"
#include "game/world/props/lifetimes.h"
#include "packages/dolly/virtual_camera.h"

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
using engine::Vec3;
using namespace kit;

constexpr const char* kBallPath = "props/chase/cannon ball";
constexpr float kBallRadius = 0.38f;         ///< metres
constexpr float kBallMass = 1500;            ///< kg: solid iron, enough to throw a saloon off its wheels
constexpr float kBallSpeed = 45;             ///< m/s out of the muzzle
constexpr float kBallLasts = 8;              ///< s before a ball clears itself away
constexpr float kBarrelLength = 3.2f;        ///< metres
constexpr float kPivotHeight = 1.25f;        ///< metres from the ground to the barrel's trunnions
constexpr float kLowest = 0, kHighest = 35;  ///< degrees the slider raises the barrel by
constexpr float kStartRaised = 3;            ///< degrees
constexpr float kRollSpeed = 3;              ///< m/s the cannon rolls while its arrow is held
constexpr float kTurnSpeed = 35;             ///< degrees a second it turns while its arrow is held

Object& Drawn(const std::string& name, Object& parent, std::shared_ptr<engine::Mesh> mesh,
              std::vector<std::shared_ptr<engine::Material>> looks) {
    Object& object = engine::NewObject(name, &parent);
    object.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
        drawn.mesh = std::move(mesh);
        drawn.materials = std::move(looks);
    });
    return object;
}

void BuildBall(Object& root) {
    static auto mesh = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder(*made).Sphere(kBallRadius, 18).Done();
        return made;
    }();
    root.Add<engine::MeshRenderer>([](engine::MeshRenderer& drawn) {
        drawn.mesh = mesh;
        drawn.materials = {PaintLook({0.08f, 0.08f, 0.09f, 1}, 0.6f, 1)};
    });
    root.Add<engine::SphereCollider>().SetRadius(kBallRadius);
    engine::RigidBody& body = root.Add<engine::RigidBody>();
    body.SetMass(kBallMass);
    body.SetContinuous(true);
    root.Add<CannonBallFlight>([](CannonBallFlight& flight) { flight.speed = kBallSpeed; });
    root.Add<cannonbalCam>([&](cannonbalCam& cam) { cam.target = &root; });
    root.Add<timedestroy>([](timedestroy& clear) { clear.time = kBallLasts; });
}

/// The gun on its carriage, standing upright in its own frame: wheels, trail, the barrel on its trunnions.
struct Gun {
    Object& barrel;
    Object& muzzle;
    std::vector<engine::Ref<engine::MeshRenderer>> lamps;
};

Gun BuildGun(Object& model) {
    static auto carriage = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made, 2);
        build.Slot(0).Box({1.3f, 0.35f, 2.2f}, 0.05f, {{0, 0.6f, -0.4f}});
        build.Box({0.18f, 0.9f, 0.9f}, 0.03f, {{-0.55f, 1.0f, 0}});
        build.Box({0.18f, 0.9f, 0.9f}, 0.03f, {{0.55f, 1.0f, 0}});
        build.Box({0.4f, 0.25f, 1.8f}, 0.03f, {{0, 0.35f, -1.9f}, {-12, 0, 0}});
        build.Slot(1);
        for (float x : {-0.85f, 0.85f}) {
            build.Ring(0.55f, 0.08f, 28, 8, {{x, 0.6f, 0}, {0, 0, 90}});
            build.Cylinder(0.12f, 0.22f, 14, {{x, 0.6f, 0}, {0, 0, 90}});
            for (int spoke = 0; spoke < 6; ++spoke)
                build.Box({0.06f, 1.0f, 0.06f}, 0, {{x, 0.6f, 0}, {static_cast<float>(spoke) * 30, 0, 0}});
        }
        build.Cylinder(0.07f, 1.9f, 10, {{0, 0.6f, 0}, {0, 0, 90}});
        build.Done();
        return made;
    }();
    Drawn("carriage", model, carriage,
          {PaintLook({0.32f, 0.24f, 0.16f, 1}, 0.15f), PaintLook({0.12f, 0.12f, 0.13f, 1}, 0.45f, 1)});

    // The barrel is turned about to face the model's front along its own -z, so that a pitch up is a positive angle.
    Object& barrel = engine::NewObject("barrel", &model);
    barrel.SetLocalPosition({0, kPivotHeight, 0});
    static auto tube = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder build(*made);
        build.Cylinder(0.3f, kBarrelLength, 24, {{0, 0, -(kBarrelLength / 2 - 0.7f)}, {90, 0, 0}});
        build.Cylinder(0.36f, 0.25f, 24, {{0, 0, -(kBarrelLength - 0.75f)}, {90, 0, 0}});
        build.Sphere(0.34f, 16, {{0, 0, 0.7f}});
        build.Cylinder(0.1f, 1.3f, 12, {{0, 0, 0}, {0, 0, 90}});
        build.Done();
        return made;
    }();
    Drawn("tube", barrel, tube, {PaintLook({0.1f, 0.11f, 0.12f, 1}, 0.7f, 1)});
    Object& muzzle = engine::NewObject("muzzle", &barrel);
    muzzle.SetLocalPosition({0, 0, -(kBarrelLength - 0.7f + kBallRadius + 0.2f)});
    muzzle.SetLocalEulerAngles({0, 180, 0});

    // Reload lamps on the trail: red while the next ball is readied, green when it is ready.
    static auto bulb = [] {
        auto made = std::make_shared<engine::Mesh>();
        MeshBuilder(*made).Sphere(0.09f, 10).Done();
        return made;
    }();
    Gun gun{barrel, muzzle, {}};
    for (float x : {-0.3f, 0.3f}) {
        Object& lamp = Drawn("reload lamp", model, bulb, {std::make_shared<engine::Material>("unlit")});
        lamp.SetLocalPosition({x, 0.85f, -0.9f});
        gun.lamps.emplace_back(lamp.Get<engine::MeshRenderer>());
    }
    return gun;
}

/// A button of the cannon's panel that works the cannon while it is held: `hold` with +1 or -1 on the press, 0 on
/// the release.
void HoldButton(Object& row, const std::string& name, const std::string& icon, cannonMove& move,
                void (cannonMove::*hold)(int), int input) {
    engine::Button& button = IconButton(row, name, icon);
    button.onPress.Add(&move, [&move, hold, input] { (move.*hold)(input); });
    button.onRelease.Add(&move, [&move, hold] { (move.*hold)(0); });
}

// Canvas units on the 1920 x 1080 reference: the panel stands under the HUD's top row, left of the damage indicator
// that shows at the right-hand column of buttons after a hit, and the switch beside the column's x-ray button.
constexpr Vec2 kPanelSize{520, 440};
constexpr float kColumnWidth = 96, kColumnGap = 24, kTopRow = 170;
constexpr float kSwitchTop = 393;  ///< beside the x-ray button

/// The cannon's switch, left of the x-ray button, and its panel, shown while the view is at the cannon: fire, the
/// turn and roll arrows, the barrel's slider.
struct CannonControls {
    engine::Slider& elevation;
    Object& panel;
};

CannonControls CannonPanel(cameraChangeCannon& cameras, cannonMove& move, checkCannonShot& gun) {
    Object& screen = Screen("Cannon Controls", 4);
    engine::Button& view = SideButton(screen, "Cannon View", "videocam", kSwitchTop);
    view.onClick.Add(&cameras, [&cameras] { cameras.clickCam(); });
    view.Owner().Get<engine::RectTransform>()->anchoredPosition.x -= kColumnWidth + kColumnGap;
    Object& panel = Panel(screen, "Cannon Panel");
    constexpr float kRight = hud::kDamageIndicatorRight + hud::kDamageIndicatorWidth + Space::kMedium;
    panel.Get<engine::RectTransform>()->Pin({1, 1}, kPanelSize, {-kRight, -kTopRow});
    engine::Text& title = Label(panel, "CANNON", Type::kCaption, Palette::kTextMuted);
    title.style = engine::FontStyle::Bold;
    title.horizontal = engine::Text::Align::Center;
    Object& top = Row(panel, "Cannon Buttons");
    IconButton(top, "Cannon Fire", "gps_fixed").onClick.Add(&gun, [&gun] { gun.fire(); });
    Object& arrows = Row(panel, "Cannon Arrows");
    HoldButton(arrows, "Cannon Left", "rotate_left", move, &cannonMove::GetRot, -1);
    HoldButton(arrows, "Cannon Forward", "arrow_upward", move, &cannonMove::GetGas, 1);
    HoldButton(arrows, "Cannon Back", "arrow_downward", move, &cannonMove::GetGas, -1);
    HoldButton(arrows, "Cannon Right", "rotate_right", move, &cannonMove::GetRot, 1);
    engine::Slider& elevation = Slider(panel, "Barrel", 0);
    elevation.minValue = kLowest;
    elevation.maxValue = kHighest;
    elevation.SetValueWithoutNotify(kStartRaised);
    return {elevation, panel};
}

}  // namespace

void RegisterCannonBall() { engine::Resources::RegisterTemplate(kBallPath, BuildBall); }

void ChaseCannon(const Road& road, float along, float across, float turn) {
    float heading = road.HeadingAt(along) + turn;
    // The carriage moves along its own up axis, so it lies tipped onto its back and its model stands up again under it.
    Object& cannon = engine::NewObject("cannon");
    cannon.SetPosition(road.SurfaceAt(along, across));
    cannonMove& move = cannon.Add<cannonMove>([&](cannonMove& made) {
        made.speed = kRollSpeed;
        made.speedRot = kTurnSpeed;
        made.rot = {90, heading, 0};
    });
    cannon.Add<ResetOnPlayerRespawn>();
    Object& model = engine::NewObject("model", &cannon);
    model.SetLocalEulerAngles({-90, 0, 0});
    Gun parts = BuildGun(model);

    Object& rig = engine::NewObject("cannon camera rig", &model);
    Object& eye = engine::NewObject("cannon view", &rig);
    eye.SetLocalPosition({0, 2.6f, -7});
    eye.Add<engine::Camera>();
    Object& aim = engine::NewObject("aim", &parts.barrel);
    aim.SetLocalPosition({0, 0, -30});
    eye.Add<dolly::VirtualCamera>([&](dolly::VirtualCamera& view) {
        view.lookAt = &aim;
        view.blendSeconds = 0.6f;
    });

    checkCannonShot& gun = model.Add<checkCannonShot>([&](checkCannonShot& made) {
        made.shotPos = &parts.muzzle;
        made.cannonBall = engine::Resources::FindTemplate(kBallPath);
        made.renders = parts.lamps;
    });
    // The run starts at the car: the view takes the screen only once the player switches to the cannon.
    cameraChangeCannon& cameras =
        engine::NewObject("cannon cameras").Add<cameraChangeCannon>([&](cameraChangeCannon& made) {
            made.cannon = model;
            made.camHolder = rig;
            made.n = 1;
        });
    CannonControls controls = CannonPanel(cameras, move, gun);
    cameras.atCannon = {&eye, &controls.panel};
    parts.barrel.Add<rotateCannon>([&](rotateCannon& made) {
        made.slider = controls.elevation;
        made.rot = {kStartRaised, 180, 0};
    });
}

}  // namespace content
