#include "content/bots/bot_car.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/bots/bot_car_kinds.h"
#include "content/cars/car_geometry.h"
#include "content/cars/car_materials.h"
#include "content/cars/car_template.h"
#include "content/people/driver_figure.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/arena/hud/entity_to_minimap_component.h"
#include "game/bots/behaviours/flipped_damage_dealer.h"
#include "game/bots/car/backlights_view.h"
#include "game/bots/car/bot_car_assembly.h"
#include "game/bots/car/car_view.h"
#include "game/bots/car/glass_view.h"
#include "game/bots/car/hurt_smoke.h"
#include "game/bots/car/latched_panel.h"
#include "game/bots/car/wheel_collider_car_controller.h"
#include "game/bots/car/wheels_view.h"
#include "game/bots/death/bot_manager.h"
#include "game/bots/death/bot_types_holder_so.h"
#include "game/health/health_controller.h"
#include "game/health/joint_controller.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/softbody/simple/soft_deformation.h"
#include "game/softbody/skin/fast_node.h"

using engine::Object;
using engine::Vec3;

namespace content {

namespace {

constexpr float kGravity = 9.81f;           ///< m/s²
constexpr float kDampingRatio = 0.4f;       ///< of the suspension: a bounce or two after a bump
constexpr float kTailLampBright = 2.4f;     ///< red of a lit lamp; above 1 the tone mapping shows it as a glow
constexpr float kTailLampDimShare = 0.2f;   ///< of the lit lamp's light that a dark one still shows
constexpr float kHingeBreakForce = 40000;   ///< N: a yank this hard tears a part off whatever the dents say
constexpr float kDentDepth = 0.14f;         ///< m: the deepest dent of one impact
constexpr float kFastSteerAngle = 8;        ///< degrees of the front wheels at full lock, fast
constexpr float kSteerNarrowedAt = 60;      ///< km/h from which the lock narrows
constexpr float kSmokeAboveEngine = 0.25f;  ///< m
constexpr float kHoodMass = 14;             ///< kg
constexpr float kDoorMass = 20;             ///< kg
constexpr engine::HingeSpring kLatch{.spring = 600, .damper = 40, .targetPosition = 0};  ///< holds a part shut

/// Doors swing out about their front edge, the hood up about the windscreen's base.
struct Hinged {
    const char* name;
    Vec3 axis;
    float minLimit, maxLimit;  ///< degrees
    float mass;
};
constexpr Hinged kHinged[] = {{"door_FL", {0, 1, 0}, 0, 70, kDoorMass},
                              {"door_RL", {0, 1, 0}, 0, 70, kDoorMass},
                              {"door_FR", {0, 1, 0}, -70, 0, kDoorMass},
                              {"door_RR", {0, 1, 0}, -70, 0, kDoorMass},
                              {"hood", {1, 0, 0}, -50, 0, kHoodMass}};

const Hinged* HingedNamed(const std::string& name) {
    for (const Hinged& hinged : kHinged)
        if (name == hinged.name) return &hinged;
    return nullptr;
}

/// Geometry is made once per bot type and shared; every bot makes its own copies of what it deforms.
const CarGeometry& GeometryOf(const BotCarKind& kind) {
    static std::map<CarType, CarGeometry>& made = *new std::map<CarType, CarGeometry>;
    auto found = made.find(kind.type);
    if (found == made.end()) found = made.emplace(kind.type, GenerateCarGeometry(kind.car)).first;
    return found->second;
}

BotCarShape ShapeOf(const BotCarKind& kind) {
    const CarDescription& car = kind.car;
    BotCarShape shape;
    shape.mass = kind.mass;
    shape.track = car.track;
    shape.wheelbase = car.wheelbase;
    shape.wheelRadius = car.wheelRadius;
    shape.travel = kind.travel;
    const float omega = 2 * 3.14159265f * kind.frequency;
    const float cornerMass = kind.mass / 4;
    shape.spring = cornerMass * omega * omega;
    shape.damper = 2 * kDampingRatio * std::sqrt(shape.spring * cornerMass);
    shape.mountHeight = RestingMountHeight(shape);
    shape.centreOfMassHeight = kind.centreOfMass * car.height;
    // The hard hull: from the sills to halfway up the glass, nose to tail.
    const float bottom = car.sillHeight, top = car.beltHeight + (car.height - car.beltHeight) * 0.5f;
    shape.bodySize = {car.width, top - bottom, car.length * 0.97f};
    // The assembly centres the hull at the mount height plus the lift, less half its height, plus 0.1 m.
    shape.bodyLift = (top + bottom) / 2 - shape.mountHeight + shape.bodySize.y / 2 - 0.1f;
    return shape;
}

bool HasSurface(const engine::Mesh& mesh, CarSurface surface) {
    return mesh.subMeshes.size() > static_cast<size_t>(surface) && !mesh.subMeshes[surface].empty();
}

/// What the panels hand on to the views and the hub.
struct Panels {
    std::vector<engine::Ref<fastNode>> followers;
    std::vector<engine::Ref<JointController>> hinged;
    engine::Ref<engine::MeshRenderer> windscreen, tail;
    std::vector<engine::Ref<engine::MeshRenderer>> glazed;  ///< panels with side or rear glass
};

/// A hinged part rides on its own body, held shut by a sprung hinge, until a hard hit close by tears it off.
void HingePart(Object& part, const Hinged& hinged, const std::shared_ptr<engine::Mesh>& mesh,
               engine::RigidBody& carBody, SoftDeformation& dents, fastNode& follower, Panels& panels) {
    part.Add<engine::RigidBody>([&](engine::RigidBody& body) { body.SetMass(hinged.mass); });
    part.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
        collider.SetConvex(true);
        // The panel's shape as the corners of a coarse hull: what tears off flies and tumbles as the panel would, and
        // each test visits a few dozen points instead of the panel's hundreds.
        collider.SetSimplifiedHull(true);
        collider.SetMesh(mesh);
        collider.SetEnabled(false);  // on once the part has come off
    });
    engine::HingeJoint& hinge = part.Add<engine::HingeJoint>([&](engine::HingeJoint& h) {
        h.SetConnectedBody(&carBody);
        h.SetAxis(hinged.axis);
        h.SetUseLimits(true);
        h.SetLimits({.min = hinged.minLimit, .max = hinged.maxLimit});
        h.SetUseSpring(true);
        h.SetSpring(kLatch);
        h.SetBreakForce(kHingeBreakForce);
        h.SetBreakTorque(kHingeBreakForce);
    });
    panels.hinged.emplace_back(&part.Add<JointController>([&](JointController& joint) {
        joint._softDeformation = dents;
        joint._hingeJoint = hinge;
        joint._fastNode = follower;
    }));
}

/// The soft panels, each a mesh that follows its nodes; the doors and the hood hinged.
Panels AddPanels(const BotCarKind& kind, const CarGeometry& geometry, const CarMaterials& materials, Object& shell,
                 engine::RigidBody& carBody, SoftDeformation& dents) {
    Panels panels;
    std::vector<std::shared_ptr<engine::Material>> doorMaterials = materials.list;
    if (kind.whiteDoors) {
        auto white = std::make_shared<engine::Material>(*materials.list[PaintSurface]);
        white->SetColor("_Color", materials.list[TrimSurface]->GetColor("_Color"));
        doorMaterials[PaintSurface] = white;
    }
    for (const CarPart& part : geometry.parts) {
        if (part.net.NodeCount() == 0) continue;
        Object& object = engine::NewObject(part.name, &shell);
        object.SetLocalPosition(part.origin);
        const bool door = part.name.rfind("door_", 0) == 0;
        engine::MeshRenderer& drawn = DrawCarMesh(object, part.mesh,
                                                  part.name == "glass" ? materials.windscreen
                                                  : door               ? doorMaterials
                                                                       : materials.list);
        for (int i = 0; i < part.net.NodeCount(); ++i)
            engine::NewObject("controlPoint" + std::to_string(i), &object)
                .SetLocalPosition(part.net.vertices[static_cast<size_t>(i)]);
        fastNode& follower = object.Add<fastNode>([](fastNode& f) {
            FollowNetAsSheetSteel(f);
            f.mob = true;
            f.shouldUpdNormals = true;
        });
        panels.followers.emplace_back(&follower);
        if (part.name == "glass")
            panels.windscreen = drawn;
        else if (HasSurface(*part.mesh, GlassSurface))
            panels.glazed.emplace_back(&drawn);
        if (HasSurface(*part.mesh, TailLampSurface)) panels.tail = drawn;
        if (const Hinged* hinged = HingedNamed(part.name))
            HingePart(object, *hinged, part.mesh, carBody, dents, follower, panels);
    }
    return panels;
}

/// The light bar's right lamp glows blue beside the red one.
std::vector<std::shared_ptr<engine::Material>> SirenBlue(std::vector<std::shared_ptr<engine::Material>> materials) {
    auto blue = std::make_shared<engine::Material>(*materials[LampSurface]);
    blue->SetColor("_Color", {0.12f, 0.3f, 2.2f, 1});
    materials[LampSurface] = blue;
    return materials;
}

/// What does not dent: the cabin with its driver, the running gear, the details, the light bar.
void AddRigidParts(const BotCarKind& kind, const CarGeometry& geometry, const CarMaterials& materials, Object& shell) {
    for (const CarPart& part : geometry.parts) {
        if (part.net.NodeCount() > 0) continue;
        Object& object = engine::NewObject(part.name, &shell);
        object.SetLocalPosition(part.origin);
        DrawCarMesh(object, part.mesh, part.name == "siren lamp R" ? SirenBlue(materials.list) : materials.list);
    }
    if (Object* interior = shell.Find("interiorHolder"))
        if (Object* wheel = shell.Find("steeringWheel"))
            BuildDriverFigure(*interior, *wheel, CabinOf(kind.car), {.stripe = kind.car.paint});
    for (const CarWheel& wheel : geometry.tandemWheels) {
        Object& tandem = engine::NewObject("Wheel " + wheel.name, &shell);
        tandem.SetLocalPosition(wheel.centre);
        if (wheel.left) tandem.SetLocalEulerAngles({0, 180, 0});
        for (const auto& mesh : {geometry.tyre, geometry.rim, geometry.disc, geometry.cap})
            DrawCarMesh(engine::NewObject(mesh->name, &tandem), mesh, materials.wheel);
    }
}

/// The drawn wheels, each turning with its collider.
WheelsView& AddWheelViews(const CarGeometry& geometry, const CarMaterials& materials, Object& root) {
    Object& holder = engine::NewObject("Wheel Models", &root);
    const WheelsView::WheelType types[] = {WheelsView::WheelType::LeftFront, WheelsView::WheelType::RightFront,
                                           WheelsView::WheelType::LeftRear, WheelsView::WheelType::RightRear};
    std::vector<WheelsView::WheelColliderAndViewMap> views;
    for (size_t i = 0; i < geometry.wheels.size() && i < std::size(types); ++i) {
        const CarWheel& wheel = geometry.wheels[i];
        Object& model = engine::NewObject("Wheel " + wheel.name, &holder);
        model.SetLocalPosition(wheel.centre);
        Object& tire = engine::NewObject("Tire", &model);
        if (wheel.left) tire.SetLocalEulerAngles({0, 180, 0});  // wheels are made for the right side
        for (const auto& mesh : {geometry.tyre, geometry.rim, geometry.disc, geometry.calliper, geometry.cap})
            DrawCarMesh(engine::NewObject(mesh->name, &tire), mesh, materials.wheel);
        views.push_back({&model, types[i]});
    }
    return root.Add<WheelsView>([&](WheelsView& view) { view._wheelColliderAndViewMap = views; });
}

/// Dark smoke from under the hood, from the moment health runs out.
engine::ParticleEmitter& AddSmoke(const CarGeometry& geometry, Object& shell) {
    Object& smoke = engine::NewObject("smoke", &shell);
    const CarPart* engineBay = geometry.Find("Engine");
    smoke.SetLocalPosition((engineBay ? engineBay->origin : Vec3(0, 0.8f, 1)) + Vec3(0, kSmokeAboveEngine, 0));
    smoke.SetLocalEulerAngles({-90, 0, 0});  // its +z up
    return smoke.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& emitter) {
        emitter.emitting = false;
        emitter.rate = 28;
        emitter.maxParticles = 120;
        emitter.lifetime = 3;
        emitter.speed = 1.6f;
        emitter.spread = 18;
        emitter.gravity = {0, 0.6f, 0};
        emitter.drag = 0.6f;
        emitter.startSize = 0.45f;
        emitter.endSize = 2.6f;
        emitter.startColour = {0.12f, 0.11f, 0.1f, 0.75f};
        emitter.endColour = {0.35f, 0.34f, 0.33f, 0};
    });
}

void TuneDrive(const BotCarKind& kind, WheelColliderCarController& drive) {
    constexpr int kDrivenWheels = 2, kBrakedWheels = 4;
    drive.motorTorque = kind.mass * kind.acceleration * kind.car.wheelRadius / kDrivenWheels;
    drive.brakeTorque = kind.mass * kind.braking * kind.car.wheelRadius / kBrakedWheels;
    drive.maxSteerAngle = kind.maxSteerAngle;
}

}  // namespace

void GiveBacklightPictures(carsData& catalogue) {
    auto lit = std::make_shared<engine::Texture>(1, 1);
    lit->srgb = false;
    lit->Fill(0xffffffffu);
    lit->Apply();
    auto dark = std::make_shared<engine::Texture>(1, 1);
    dark->srgb = false;
    const auto share = static_cast<uint32_t>(kTailLampDimShare * 255);
    dark->Fill(0xff000000u | share << 16 | share << 8 | share);
    dark->Apply();
    catalogue.bloomTexture = lit;
    catalogue.clearTexture = dark;
}

BotManager& BuildBotCar(CarType type, Object& root, const BotCarOptions& options) {
    const BotCarKind& kind = BotCarKindOf(type);
    const CarGeometry& geometry = GeometryOf(kind);
    CarMaterials materials = MakeCarMaterials(kind.car);
    auto tailLamp = std::make_shared<engine::Material>(*materials.list[TailLampSurface]);
    tailLamp->SetColor("_Color", {kTailLampBright, 0.16f, 0.1f, 1});
    materials.list[TailLampSurface] = tailLamp;

    BotCarShape shape = ShapeOf(kind);
    // A spike strip bursts the player's tyres alone, and no other zone meets a tyre: a bot's would cost every step
    // its trigger pairs for nothing.
    shape.tyresMeetZones = false;
    // Alone on the road a bot works its wheels every few steps; anything within reach brings back every step.
    shape.coarseWheels = true;
    WheelColliderCarController& drive = AssembleBotCar(root, shape);
    TuneDrive(kind, drive);
    // Full lock at speed rolls a car onto its side: fast, the wheels turn only a little.
    drive.SetSteerLimiting(true, kFastSteerAngle, kSteerNarrowedAt);
    engine::RigidBody& carBody = *root.Get<engine::RigidBody>();

    Object& shell = engine::NewObject("Body", &root);  // at the root's own pose: the dents work in its frame
    SoftDeformation& dents =
        root.Add<SoftDeformation>([](SoftDeformation& d) { d.SetDeformationStrength(kDentDepth); });
    Panels panels = AddPanels(kind, geometry, materials, shell, carBody, dents);
    dents._fastNode = panels.followers;
    // Doors and hood stay shut without a body or hinge until a hit comes near: a crowd of bots nobody has touched
    // pays only for their hulls.
    for (const engine::Ref<JointController>& part : panels.hinged) part->Owner().Add<LatchedPanel>();
    AddRigidParts(kind, geometry, materials, shell);
    WheelsView& wheels = AddWheelViews(geometry, materials, root);

    HealthController& health = root.Add<HealthController>([&](HealthController& h) {
        h._maxHealth = kind.health;
        h._softDeformation = dents;
    });
    GlassView& glass = root.Add<GlassView>([&](GlassView& view) {
        view._glassTransparentOriginal = 1;
        view._frontGlassMeshRenderer = panels.windscreen;
        view._frontGlassMaterialIndex = GlassSurface;
        for (const auto& pane : panels.glazed) view._glassMeshIndexMap.push_back({pane, GlassSurface});
    });
    BacklightsView& lights = root.Add<BacklightsView>([&](BacklightsView& view) {
        view._meshRenderer = panels.tail;
        view._materialIndex = TailLampSurface;
    });
    root.Add<CarView>([&](CarView& view) {
        view._wheelsView = wheels;
        view._glassView = glass;
        view._backlightsView = lights;
        view._carController = drive;
        view._healthController = health;
    });
    root.Add<EntityToMinimapComponent>([&](EntityToMinimapComponent& mark) { mark.HealthController = health; });
    root.Add<FlippedDamageDealer>();
    engine::ParticleEmitter& smoke = AddSmoke(geometry, shell);
    // Thin grey smoke from half health down, before the black smoke of a wreck.
    engine::ParticleEmitter& hurt = AddSmoke(geometry, shell);
    hurt.Owner().name = "hurt smoke";
    hurt.startColour = {0.55f, 0.55f, 0.55f, 0.45f};
    hurt.endColour = {0.7f, 0.7f, 0.7f, 0};
    hurt.startSize = 0.3f;
    hurt.endSize = 1.8f;
    root.Add<HurtSmoke>([&](HurtSmoke& made) {
        made._health = health;
        made._smoke = hurt;
    });
    return root.Add<BotManager>([&](BotManager& hub) {
        hub._smokeParticle = smoke;
        hub._disableAfterDeath = options.disableAfterDeath;
        hub._jointControllers = panels.hinged;
        hub._rb = carBody;
        hub._softDeformation = dents;
        hub._healthController = health;
    });
}

const char* BotTemplatePath(CarType type, bool race) {
    static const std::map<std::pair<CarType, bool>, std::string>& paths = *[] {
        auto* made = new std::map<std::pair<CarType, bool>, std::string>;
        for (CarType each : kBotCarTypes) {
            std::string slug = BotCarKindOf(each).slug;
            (*made)[{each, false}] = "bots/" + slug;
            (*made)[{each, true}] = "bots/race/" + slug;
        }
        return made;
    }();
    auto found = paths.find({type, race});
    return found == paths.end() ? "" : found->second.c_str();
}

void RegisterBotCars() {
    for (CarType type : kBotCarTypes)
        for (bool race : {false, true})
            engine::Resources::RegisterTemplate(BotTemplatePath(type, race), [type, race](Object& root) {
                root.name = BotCarKindOf(type).slug;
                BuildBotCar(type, root, {.disableAfterDeath = !race});
            });
}

BotTypesHolderSO BotTypes() {
    BotTypesHolderSO table;
    for (CarType type : kBotCarTypes)
        table._botTypesHolders.push_back({type, engine::Resources::FindTemplate(BotTemplatePath(type))});
    return table;
}

}  // namespace content
