#include "content/cars/car_template.h"

#include <cmath>
#include <map>
#include <memory>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_effects.h"
#include "content/cars/car_geometry.h"
#include "content/cars/car_live_state.h"
#include "content/cars/car_materials.h"
#include "content/cars/car_rigid_parts.h"
#include "content/cars/car_sheet.h"
#include "content/cars/rocket_nozzles.h"
#include "content/cars/special_cars.h"
#include "content/cars/wheel_rims.h"
#include "content/people/driver_figure.h"
#include "content/screens/kit/style.h"
#include "content/shapes/mesh_builder.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/damage/airbags/airbags.h"
#include "game/damage/owner/deformation_test.h"
#include "game/damage/parts/door_joint.h"
#include "game/damage/parts/engine_joint.h"
#include "game/damage/parts/engine_shaking.h"
#include "game/damage/parts/open_part_box.h"
#include "game/damage/parts/tire_cap.h"
#include "game/layers/game_layers.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/driver/pedals_input.h"
#include "game/level/driver/roof_headroom.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/softbody/collision/body_collider.h"
#include "game/softbody/collision/simulate_single.h"
#include "game/softbody/collision/soft_collision_checker.h"
#include "game/softbody/net/simulate_cloth.h"
#include "game/softbody/skin/cabin_room.h"
#include "game/softbody/skin/fast_node.h"
#include "game/softbody/springs/spring_node_reach.h"
#include "game/softbody/springs/spring_softness.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"
#include "packages/drive/skid_marks.h"

using engine::Object;
using engine::Vec3;

namespace content {

namespace {

constexpr const char* kImpactSparksPath = "effects/impact sparks";  ///< the sparks thrown where a car is hit

constexpr float kLinearDamping = 0.01f;
constexpr float kAngularDamping = 0.5f;
constexpr float kHullScale = 1.5f;  ///< the penetration volume is this much larger than the hull, about its origin
constexpr float kMountAboveCentre = 0.085f;  ///< metres from the wheel's centre at rest up to its suspension mount
constexpr float kParkedDepth = -5000;        ///< metres below the car where a free wheel waits
constexpr float kFreeWheelMass = 22;         ///< kilograms
constexpr float kCapMass = 0.4f;             ///< kilograms, of a hub cap
constexpr float kEngineMass = 120;           ///< kilograms, of the block once it falls out
constexpr float kFreeWheelSpin = 150;        ///< rad/s a torn-off wheel may spin at
constexpr float kCentreOfMassHeight = 0.5f;  ///< metres above the ground, of the saloon
constexpr float kSaloonHeight = 1.45f;       ///< metres: other cars carry their weight as high for their height
constexpr float kCentreOfMassAhead = 0.05f;  ///< metres ahead of the axles' midpoint
constexpr float kPanelWeightExponent = 2;    ///< of the inverse-distance weights that tie a panel's mesh to its net
constexpr float kHingeStrength = 100000;     ///< newtons and newton-metres a part's hinge takes before it breaks
constexpr float kHingeFriction = 1.5f;       ///< per second: a freed door's swing dies down on its hinge
/// Of a panel's beams' rest lengths, the shell's as well as each bolted-on panel's: sheet steel stretches a few per
/// cent before it tears, and a hit past that drags the rest of the panel along, folding it, rather than drawing it
/// out. Both ends of a drawn-out beam share the move back, a node pressing on a wall too: held where the wall pushed
/// it, a node would keep the front wherever the car's travel left it, with nothing of the shell springing back.
constexpr float kPanelStretchLimit = 1.04f;
/// Of the weights that tie the seats and dashboard to the shell's nodes: steeper than a panel's, so that each part of
/// the cabin goes with the nodes nearest it, the cushions with the floor and the backs and head rests with the roof.
constexpr float kCabinWeightExponent = 4;

/// Geometry is made once per description and shared; every car makes its own copies of what it deforms.
const CarGeometry& GeometryOf(const CarDescription& car) {
    static std::map<int, CarGeometry>& made = *new std::map<int, CarGeometry>;
    auto found = made.find(car.id);
    if (found == made.end()) found = made.emplace(car.id, GenerateCarGeometry(car)).first;
    return found->second;
}

/// The solver settings the authoring tools give each kind of part.
void SetUpPart(SimulateCloth& cloth, const std::string& name) {
    cloth.kind = PartKindNamed(name);
    if (cloth.kind != PartKind::glass) cloth.stretchLimit = kPanelStretchLimit;
    if (cloth.kind == PartKind::hood) {
        cloth.iterations = 100;
        cloth.TOLERANCE = 0.01f;
        cloth.savedF1 = 0.05f;
    } else if (IsDoor(cloth.kind) || IsBumper(cloth.kind)) {
        cloth.iterations = 5;
        cloth.TOLERANCE = 0.01f;
        cloth.savedF1 = 0.05f;
    }
}

/// A bag's three blend shapes: folded into its cover, puffed out (side bags), and sagging once the gas is out.
void AirbagShapes(engine::Mesh& bag) {
    constexpr float kFoldedSize = 0.05f;              ///< of the full bag
    constexpr float kPuff = 0.12f;                    ///< grown by this share when puffed
    constexpr Vec3 kDeflatedSize{0.7f, 0.35f, 0.7f};  ///< of the full bag, per axis: it sags flat
    engine::Mesh::BlendShape folded, puffed, deflated;
    for (const Vec3& p : bag.positions) {
        folded.positionDeltas.push_back(p * (kFoldedSize - 1));
        puffed.positionDeltas.push_back(p * kPuff);
        deflated.positionDeltas.push_back(p * kDeflatedSize - p);
    }
    bag.blendShapes = {folded, puffed, deflated};
}

/// Doors open about their front edge and the hood about the windscreen's base: degrees and kilograms per part.
struct Hinged {
    const char* name;
    Vec3 axis;
    float minLimit, maxLimit, mass;
    float inward;  ///< the car's x towards its middle from a door, 0 for the hood
};
constexpr Hinged kHinged[] = {{"door_FL", {0, 1, 0}, 0, 70, 18, 1},
                              {"door_RL", {0, 1, 0}, 0, 70, 16, 1},
                              {"door_FR", {0, 1, 0}, -70, 0, 18, -1},
                              {"door_RR", {0, 1, 0}, -70, 0, 16, -1},
                              {"hood", {1, 0, 0}, -55, 0, 12, 0}};
/// Degrees a door's hinge line leans in at the top, as a car's sides do: the door rises as it swings out, so once a
/// blow has freed its latch its own weight swings it back shut instead of leaving it to flap open.
constexpr float kDoorHingeLean = 8;

Vec3 HingeAxis(const Hinged& hinged) {
    return glm::normalize(hinged.axis + Vec3(hinged.inward * std::tan(glm::radians(kDoorHingeLean)), 0, 0));
}

/// A hinged part carries its own body, hinge and hull, and the joint that holds, frees and tears it off. The hinge
/// is held shut until an impact frees it, and the hull is switched on by the first impact; the hood's joint keeps
/// its hull a trigger until a hard impact makes it solid.
void HingePart(Object& object, const Hinged& hinged, std::shared_ptr<engine::Mesh> mesh) {
    object.SetLayer(gameLayers::kCarParts);
    // Its weight hangs where its panel is, off the hinge line, as a plate of the panel's size.
    Vec3 centre = (mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f;
    Vec3 size = mesh->BoundsMax() - mesh->BoundsMin();
    object.Add<engine::RigidBody>([&](engine::RigidBody& body) {
        body.SetMass(hinged.mass);
        body.SetKinematic(true);  // riding shut until its hinge is freed
        body.SetAngularDrag(kHingeFriction);
        body.SetCentreOfMass(centre);
        body.SetInertia(hinged.mass / 12 *
                        Vec3(size.y * size.y + size.z * size.z, size.x * size.x + size.z * size.z,
                             size.x * size.x + size.y * size.y));
    });
    PartKind kind = PartKindNamed(hinged.name);
    object.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
        collider.SetConvex(true);
        collider.SetSimplifiedHull(true);
        collider.SetMesh(mesh);
        collider.SetEnabled(false);
    });
    object.Add<engine::HingeJoint>([&](engine::HingeJoint& hinge) {
        hinge.SetAxis(HingeAxis(hinged));
        hinge.SetUseLimits(true);
        hinge.SetLimits({0, 0});
        hinge.SetEnableCollision(true);
        hinge.SetBreakForce(kHingeStrength);
        hinge.SetBreakTorque(kHingeStrength);
        hinge.SetEnabled(false);
    });
    object.Add<doorJoint>([&](doorJoint& joint) {
        joint.kind = kind;
        joint.minLimit = hinged.minLimit;
        joint.maxLimit = hinged.maxLimit;
        // A door's hull stays off while the door hangs on the car: its nodes take the blows, and a hull built in
        // the door's first shape would stand inside what dented it and lever the door open.
        joint.cantEnabledMesh = IsDoor(kind);
        joint.bodyMatId = PaintSurface;
        joint.glassMatId = GlassSurface;
    });
}

SimulateCloth& SoftPart(Object& parent, const CarPart& part, const CarMaterials& materials) {
    Object& object = engine::NewObject(part.name, &parent);
    object.SetLocalPosition(part.origin);
    DrawCarMesh(object, part.mesh, part.name == "glass" ? materials.windscreen : materials.list);
    SimulateCloth& cloth = object.Add<SimulateCloth>([&](SimulateCloth& c) { SetUpPart(c, part.name); });
    for (int i = 0; i < part.net.NodeCount(); ++i) {
        Object& node = engine::NewObject("controlPoint" + std::to_string(i), &object);
        node.SetLocalPosition(part.net.vertices[static_cast<size_t>(i)]);
        cloth.controlPoints.emplace_back(&node);
    }
    cloth.vertIndicesSorted = part.net.vertIndicesSorted;
    cloth.beams = part.net.beams;
    cloth.initDist = part.net.initDist;
    cloth.vertices = part.net.vertices;
    for (const Vec3& v : part.net.vertices) cloth.positions.push_back(part.origin + v);
    cloth.restLength = part.net.restLength;
    cloth.restLengthDiagonal = part.net.restLength * 1.41421356f;
    cloth.sqrtVertCount = part.net.sqrtVertCount;
    object.Add<fastNode>(FollowNetAsSheetSteel);
    // Bumpers and front fenders hang loose from one end once a hit has knocked the other far enough.
    if (IsBumper(cloth.kind) || IsFender(cloth.kind))
        object.Add<springSoftness>([&](springSoftness& net) { net.isFender = IsFender(cloth.kind); });
    for (const Hinged& hinged : kHinged)
        if (part.name == hinged.name) HingePart(object, hinged, part.mesh);
    return cloth;
}

/// The coarse hull of the skin, in the frame of `origin`. Its points follow the body's nodes as it deforms.
std::shared_ptr<engine::Mesh> HullOf(const CarGeometry& geometry, Vec3 origin) {
    auto hull = std::make_shared<engine::Mesh>();
    hull->name = "col(Soft)";
    for (const Vec3& point : geometry.hullPoints) hull->positions.push_back(point - origin);
    hull->MarkChanged();
    return hull;
}

Object& SingleNode(Object& parent, const std::string& name, Vec3 at, float radius, int wheel = -1) {
    Object& object = engine::NewObject(name, &parent);
    object.SetLocalPosition(at);
    object.Add<simulateSingle>([&](simulateSingle& single) {
        single.rangeNode = radius;
        single.kind = wheel >= 0 ? PartKind::wheel : PartKindNamed(name);
        if (wheel >= 0) {
            single.idWheel = wheel;
        }
    });
    return object;
}

/// What the body's panels hand on to the parts built after them.
struct Panels {
    engine::Ref<SimulateCloth> body;
    std::vector<engine::Ref<engine::MeshRenderer>> painted;
    std::vector<engine::Ref<engine::MeshCollider>> paintColliders;  ///< copies of the painted panels under "paintMesh"
};

/// The soft panels under `parts`, each painted one copied under `paintMesh` for the scratch mask's rays.
Panels AddPanels(const CarGeometry& geometry, const CarMaterials& materials, Object& parts, Object& paintMesh) {
    Panels panels;
    // The painted panels' own kinematic body, so that their ray-only colliders ride on the car as they are.
    paintMesh.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetKinematic(true); });
    for (const CarPart& part : geometry.parts) {
        if (part.net.NodeCount() > 0) {
            SimulateCloth& cloth = SoftPart(parts, part, materials);
            if (cloth.kind == PartKind::body) panels.body = cloth;
            if (cloth.kind == PartKind::glass) continue;
            panels.painted.emplace_back(cloth.Owner().Get<engine::MeshRenderer>());
            Object& surface = engine::NewObject("paint " + part.name, &paintMesh);
            surface.SetLayer(gameLayers::kScratch);
            surface.SetLocalPosition(part.origin);
            panels.paintColliders.emplace_back(&surface.Add<engine::MeshCollider>(
                [&](engine::MeshCollider& collider) { collider.SetMesh(part.mesh); }));
        }
    }
    return panels;
}

/// The seats and dashboard, drawn in the shell's own frame and following its nodes as the hull does: a roof pressed
/// down or a nose driven in bends them with the cabin instead of leaving them standing through the panels. They follow
/// at all times, not only in contact, so that a repair puts them back with the nodes. Where a painted panel still
/// comes into one (a wing driven back past the shell's nodes into the dashboard), that seat or the dashboard gives way.
void AddCabinTrim(Object& holder, const CarPart& part, const CarGeometry& geometry, const CarMaterials& materials,
                  const Panels& panels) {
    const SimulateCloth* body = panels.body.Get();
    Object& trim = engine::NewObject("cabin trim", &holder);
    trim.SetLocalPosition(-part.origin);  // the shell sits at the parts' origin
    auto mesh = std::make_shared<engine::Mesh>(*part.mesh);
    for (Vec3& point : mesh->positions) point += part.origin;
    mesh->MarkChanged();
    DrawCarMesh(trim, mesh, materials.list);
    if (!body) return;
    trim.Add<fastNode>([&](fastNode& follower) {
        follower.mob = true;
        follower.noAttachFromChildren = true;
        follower.controlPoints = body->controlPoints;
        follower.fadeWeights = true;
        follower.manualWeight = true;
        follower.weight = kCabinWeightExponent;
        for (const auto& painted : panels.painted)
            if (fastNode* panel = painted ? painted->Owner().Get<fastNode>() : nullptr)
                follower.giveWayTo.emplace_back(panel);
    });
    if (!geometry.cabinRoom) return;
    // The room between the seats and the doors, bending with the shell; a bumper or wing swinging loose stays out.
    CabinRoom& room = trim.Add<CabinRoom>([&](CabinRoom& cabin) {
        cabin.shell = panels.body;
        cabin.weightExponent = kCabinWeightExponent;
        cabin.boxes = std::make_shared<engine::Mesh>(*geometry.cabinRoom);
        const Vec3 shellAt = body->Owner().LocalPosition();  // the room is made in the car's frame
        for (Vec3& point : cabin.boxes->positions) point -= shellAt;
        cabin.boxes->MarkChanged();
    });
    for (const auto& painted : panels.painted) {
        if (!painted) continue;
        if (springSoftness* loose = painted->Owner().Get<springSoftness>()) loose->keepOutOf = room;
        // The hood rides on its hinge, not loose: its own solve keeps it out when a nose crushed in shoves it back.
        if (SimulateCloth* hood = painted->Owner().Get<SimulateCloth>(); hood && hood->kind == PartKind::hood)
            hood->keepOutOf = room;
    }
}

/// The parts that do not deform, the driver and co-driver, and the siren's lamps.
void AddRigidParts(const CarDescription& car, const CarGeometry& geometry, const CarMaterials& materials,
                   const Panels& panels, Object& parts) {
    for (const CarPart& part : geometry.parts) {
        if (part.net.NodeCount() > 0 || part.name == "Engine" || part.name == "Radiator") continue;
        Object& object = engine::NewObject(part.name, &parts);
        object.SetLocalPosition(part.origin);
        if (part.name == "interiorHolder")
            AddCabinTrim(object, part, geometry, materials, panels);
        else
            DrawCarMesh(object, part.mesh, materials.list);
    }
    // The driver, a stripe of the car's colour on the helmet, holding its wheel; both sink under a crushed roof.
    if (Object* interior = parts.Find("interiorHolder"))
        if (Object* wheel = parts.Find("steeringWheel")) {
            auto seated = [&](Object& figure) {
                if (!panels.body) return;
                figure.Add<RoofHeadroom>([&](RoofHeadroom& headroom) {
                    headroom.shell = panels.body;
                    headroom.head = figure.Find("chest/head");
                    headroom.chest = figure.Find("chest");
                    headroom.weightExponent = kCabinWeightExponent;
                });
            };
            seated(BuildDriverFigure(*interior, *wheel, CabinOf(car), {.stripe = car.paint}));
            // The co-driver rides only where there are notes to read: a stage switches the figure on.
            Object& coDriver = BuildDriverFigure(*interior, *wheel, CabinOf(car), {.stripe = car.paint}, true);
            seated(coDriver);
            coDriver.SetActive(false);
        }
    // The pedals ride in the cabin and swing after the driver's feet.
    if (Object* interior = parts.Find("interiorHolder")) {
        std::vector<engine::Ref<engine::Transform>> pedals;
        for (const char* name : PedalNames())
            if (Object* pedal = parts.Find(name)) {
                pedal->SetParent(interior);
                pedals.emplace_back(pedal);
            }
        if (!pedals.empty())
            interior->Add<pedalsInput>([&](pedalsInput& feet) {
                feet.pedals = pedals;
                feet.rot.assign(pedals.size(), Vec3(0));
            });
    }
    // The siren's lamps hang under its bar, where its flasher finds them.
    if (Object* bar = parts.Find("siren bar"))
        for (const char* lamp : {"siren lamp L", "siren lamp R"})
            if (Object* found = parts.Find(lamp)) found->SetParent(bar);
}

/// Engine and radiator are single nodes; the engine's block is its child, and falls out once torn loose.
void AddEngineBay(const CarGeometry& geometry, const CarMaterials& materials, Object& parts) {
    constexpr float kBayNodeRange = 0.2f;  ///< metres around the engine's and the radiator's node
    for (const char* name : {"Engine", "Radiator"}) {
        const CarPart* part = geometry.Find(name);
        if (!part) continue;
        SingleNode(parts, name, part->origin, kBayNodeRange);
        Object& node = *parts.Find(name);
        Object& block = engine::NewObject(std::string(name) + " block", &node);
        DrawCarMesh(block, part->mesh, materials.list);
        if (std::string(name) == "Engine") {
            block.SetLayer(gameLayers::kCarParts);
            block.Add<engine::RigidBody>([](engine::RigidBody& body) {
                body.SetMass(kEngineMass);
                body.SetKinematic(true);
            });
            block.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
                collider.SetConvex(true);
                collider.SetSimplifiedHull(true);
                collider.SetMesh(part->mesh);
            });
            // Once the block has fallen out its node's x-ray picture adds nothing to the view.
            block.Add<engineJoint>([](engineJoint& joint) {
                auto nothing = std::make_shared<engine::Material>("xray");
                nothing->name = "x-ray empty";
                nothing->blend = engine::Material::Blend::Additive;
                nothing->depthWrite = false;
                nothing->SetColor("_Color", {0, 0, 0, 0});
                joint.emptyMat = nothing;
            });
            block.Add<engineShaking>();
        }
    }
}

/// The penetration volume: a trigger hull that follows the body's nodes, and beside it the hard hull.
void AddHulls(const CarDescription& car, const CarGeometry& geometry, const Panels& panels, engine::RigidBody& carBody,
              Object& root, Object& parts) {
    Vec3 hullOrigin(0, (car.sillHeight + car.height) / 2, (car.Nose() + car.Tail()) / 2);
    auto hull = HullOf(geometry, hullOrigin);
    Object& volume = engine::NewObject("col(Soft)", &parts);
    volume.SetLocalPosition(hullOrigin);
    volume.SetLayer(gameLayers::kContactVolume);
    volume.Add<engine::RigidBody>([](engine::RigidBody& kinematic) { kinematic.SetKinematic(true); });
    engine::MeshCollider& volumeCollider = volume.Add<engine::MeshCollider>([&](engine::MeshCollider& collider) {
        collider.SetConvex(true);
        collider.SetMesh(hull);
        collider.SetTrigger(true);
    });
    fastNode& hullFollower = volume.Add<fastNode>([&](fastNode& follower) {
        follower.noAttachFromChildren = true;
        follower.filterCol = volumeCollider;
        follower.updCol = true;
        follower.ignoreColSoft = false;
        if (panels.body) follower.controlPoints = panels.body->controlPoints;
    });
    volume.Add<softCollisionChecker>([&](softCollisionChecker& checker) {
        checker.soft = panels.body;
        checker.colSoft = volumeCollider;
        checker.colliderRebuilder = hullFollower;
        checker.rigid = carBody;
        checker._scale = Vec3(kHullScale);
    });
    Object* tank = parts.Find("gasTank");
    Object& hard = engine::NewObject("col(Soft)[render]", tank ? tank : &parts);
    hard.SetLayer(gameLayers::kHull);
    hard.SetPosition(root.TransformPoint(hullOrigin));
    hard.Add<renderMeshCollider>([&](renderMeshCollider& collider) { collider.col = volumeCollider; });
}

/// Airbags, folded away until an impact fires them, and the glass's shards; their owner sits on the root.
void AddAirbagsAndGlass(const CarDescription& car, const CarMaterials& materials, const Panels& panels, Object& root,
                        Object& parts) {
    Object& bagHolder = engine::NewObject("airbags", &parts);
    const float seatX = car.width * 0.21f, dashZ = car.windscreenBase - 0.3f;
    const struct {
        Vec3 at;
        Vec3 size;
    } bagPlaces[3] = {{{-seatX, car.beltHeight + 0.02f, dashZ - 0.42f}, {0.5f, 0.45f, 0.3f}},
                      {{seatX, car.beltHeight + 0.04f, dashZ - 0.3f}, {0.55f, 0.45f, 0.35f}},
                      {{-car.width / 2 + 0.22f, car.beltHeight + 0.18f, car.bPillar + 0.2f}, {0.08f, 0.32f, 1.1f}}};
    for (int i = 0; i < 3; ++i) {
        Object& bag = engine::NewObject("Airbag" + std::to_string(i + 1), &bagHolder);
        bag.SetLocalPosition(bagPlaces[i].at);
        auto mesh = std::make_shared<engine::Mesh>();
        MeshBuilder(*mesh).Sphere(0.5f, 16, {}, bagPlaces[i].size).Done();
        AirbagShapes(*mesh);
        DrawCarMesh(bag, mesh, {materials.fabric});
    }
    airbags& bags = bagHolder.Add<airbags>();
    Object& shards = engine::NewObject("glass particles", &parts);
    shards.SetLocalPosition({0, car.beltHeight + 0.2f, car.bPillar});
    shards.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& emitter) {
        emitter.rate = 60;
        emitter.lifetime = 0.8f;
        emitter.speed = 2.5f;
        emitter.spread = 80;
        emitter.startSize = emitter.endSize = 0.04f;
        emitter.startColour = {0.85f, 0.92f, 0.95f, 0.9f};
        emitter.endColour = {0.85f, 0.92f, 0.95f, 0};
    });
    shards.SetActive(false);
    root.Add<deformationTest>([&](deformationTest& owner) {
        owner.AirBags = bags;
        owner.glassParticles = shards;
        owner.sparkle = kImpactSparksPath;
        owner.setGlassMat(materials.list[GlassSurface]);
        owner.setFrontGlassMat(materials.windscreen[GlassSurface]);
        owner.rendColliders = panels.paintColliders;
    });
}

/// The rims a repair puts back: those on the car and those of the wheels that fly off, and the tyres of those.
struct Rims {
    std::vector<engine::Ref<engine::MeshRenderer>> mounted, separate, separateTyres;
};

/// Wheels: the soft nodes the crash displaces, the drawn wheels, and a free wheel for each to fly off as.
Rims AddWheels(const CarDescription& car, const CarGeometry& geometry, const CarMaterials& materials, Object& root,
               Object& parts) {
    Object& wheelColliders = engine::NewObject("Wheel Colliders", &root);
    Object& wheelModels = engine::NewObject("Wheel Models", &root);
    int index = 0;
    Rims rims;
    for (const CarWheel& wheel : geometry.wheels) {
        Object& mount = SingleNode(wheelColliders, "Wheel_" + wheel.name, wheel.centre + Vec3(0, kMountAboveCentre, 0),
                                   car.wheelRadius, index++);
        Object& model = engine::NewObject("Wheel " + wheel.name, &wheelModels);
        model.SetLocalPosition(wheel.centre);
        Object& tire = engine::NewObject("Tire", &model);
        if (wheel.left) tire.SetLocalEulerAngles({0, 180, 0});  // wheels are made for the right side
        Object& cap = engine::NewObject("Cap", &tire);
        cap.SetLayer(gameLayers::kCarParts);
        DrawCarMesh(cap, geometry.cap, materials.wheel);
        cap.Add<engine::RigidBody>([](engine::RigidBody& body) {
            body.SetMass(kCapMass);
            body.SetKinematic(true);
        });
        cap.Add<tireCap>([&](tireCap& c) { c.id = index - 1; });
        for (auto [name, mesh] : {std::pair{"rubber", geometry.tyre}, std::pair{"calliper", geometry.calliper},
                                  std::pair{"disc", geometry.disc}, std::pair{"rim", geometry.rim}}) {
            Object& piece = engine::NewObject(name, &tire);
            DrawCarMesh(piece, mesh, materials.wheel);
            if (mesh == geometry.rim) rims.mounted.emplace_back(piece.Get<engine::MeshRenderer>());
        }
        drive::CarWheel& driven = mount.Add<drive::CarWheel>([&](drive::CarWheel& w) { w.visual = model; });
        // The wheel that flies off when this one is torn away, parked far below until then.
        Object& free = engine::NewObject("Wheel " + wheel.name + " free", &root);
        free.SetLocalPosition({0, kParkedDepth, 0});
        free.SetLayer(gameLayers::kCarParts);  // the car's own: its nodes and hull pass through it
        for (const auto& mesh : {geometry.tyre, geometry.rim, geometry.disc}) {
            Object& piece = engine::NewObject(mesh->name, &free);
            if (wheel.left) piece.SetLocalEulerAngles({0, 180, 0});
            DrawCarMesh(piece, mesh, materials.wheel);
            if (mesh == geometry.rim) rims.separate.emplace_back(piece.Get<engine::MeshRenderer>());
            if (mesh == geometry.tyre) rims.separateTyres.emplace_back(piece.Get<engine::MeshRenderer>());
        }
        free.Add<engine::RigidBody>([](engine::RigidBody& body) {
            body.SetMass(kFreeWheelMass);
            body.SetKinematic(true);
            body.SetMaxAngularSpeed(kFreeWheelSpin);
        });
        // Its sphere waits switched off: with nothing solid on it, it is not carried along at every step of the car.
        free.Add<engine::SphereCollider>([&](engine::SphereCollider& sphere) {
            sphere.SetRadius(car.wheelRadius);
            sphere.SetEnabled(false);
        });
        simulateSingle* single = mount.Get<simulateSingle>();
        single->wheelModel = model;
        single->wheelPhys = free.Get<engine::RigidBody>();
        single->vehicleWheel = driven;
    }
    for (const CarWheel& wheel : geometry.tandemWheels) {
        Object& tandem = engine::NewObject("Wheel " + wheel.name, &parts);
        tandem.SetLocalPosition(wheel.centre);
        if (wheel.left) tandem.SetLocalEulerAngles({0, 180, 0});
        for (const auto& mesh : {geometry.tyre, geometry.rim, geometry.disc, geometry.cap})
            DrawCarMesh(engine::NewObject(mesh->name, &tandem), mesh, materials.wheel);
    }
    return rims;
}

}  // namespace

void FollowNetAsSheetSteel(fastNode& follower) {
    follower.fadeWeights = true;
    follower.manualWeight = true;
    follower.weight = kPanelWeightExponent;
}

void BuildDrivingCar(const CarDescription& car, const drive::CarSettings& settings, Object& root) {
    const CarGeometry& geometry = GeometryOf(car);
    CarMaterials materials = MakeCarMaterials(car);
    root.tag = "Player";
    engine::RigidBody& carBody = root.Add<engine::RigidBody>([&](engine::RigidBody& body) {
        body.SetMass(settings.body.mass);
        body.SetDrag(kLinearDamping);
        body.SetAngularDrag(kAngularDamping);
        body.SetCentreOfMass({0, kCentreOfMassHeight * car.height / kSaloonHeight, kCentreOfMassAhead});
    });

    // Root > A > B > C > P > "body": the root is the fifth ancestor of the body.
    Object& a = engine::NewObject("Car", &root);
    Object& b = engine::NewObject("Chassis", &a);
    Object& c = engine::NewObject("Shell", &b);
    Object& p = engine::NewObject("Parts", &c);
    Object& paintMesh = engine::NewObject("paintMesh", &c);
    paintMesh.SetLayer(gameLayers::kScratch);

    Panels panels = AddPanels(geometry, materials, p, paintMesh);
    AddRigidParts(car, geometry, materials, panels, p);
    AddEngineBay(geometry, materials, p);
    AddHulls(car, geometry, panels, carBody, root, p);
    AddAirbagsAndGlass(car, materials, panels, root, p);
    auto [rims, separateRims, separateTyres] = AddWheels(car, geometry, materials, root, p);
    // The controller comes last, so that it finds its wheels and its hull in place.
    root.Add<drive::CarController>([&](drive::CarController& controller) {
        controller.settings = settings;
        controller.wheelMask = ~gameLayers::kCarLayers;
    });
    root.Add<drive::SkidMarks>();
    root.Add<SpringNodeReach>();
    AddLiveState(root, geometry, materials);
    AddCarEffects(root, car, settings.engine.electric);
    if (bodyMesh* state = root.GetInChildren<bodyMesh>(true)) {  // the car is not active while it is built
        state->renders = panels.painted;
        state->nMatBodys.assign(panels.painted.size(), PaintSurface);
        state->curCar = car.id;
        state->rimsVisuals = rims;
        state->separateRims = separateRims;
        state->separateTyres = separateTyres;
        state->rimsFit = RimFit(car.wheelRadius, car.tyreWidth);
        state->softTyres = car.softTyres;
    }
}

namespace {

constexpr float kOpenableDot = 0.045f;    ///< metres: the radius of the dot a player taps to open a door
constexpr float kOpenableTarget = 0.22f;  ///< metres: the side of the box around it that takes the tap

/// A spit of sparks where the car meets something hard, thrown back off the surface and falling away.
void RegisterImpactSparks() {
    engine::Resources::RegisterTemplate(kImpactSparksPath, [](Object& root) {
        root.name = "impact sparks";
        Object& spray = engine::NewObject("spray", &root);
        spray.SetLocalEulerAngles({-90, 0, 0});  // its +z up: the sparks fan out round the vertical
        spray.Add<engine::ParticleEmitter>([](engine::ParticleEmitter& emitter) {
            emitter.rate = 0;
            emitter.burst = 30;
            emitter.maxParticles = 40;
            emitter.lifetime = 0.45f;
            emitter.speed = 6;
            emitter.spread = 75;
            emitter.drag = 1.5f;
            emitter.startSize = 0.05f;
            emitter.endSize = 0.02f;
            emitter.startColour = {1, 0.85f, 0.45f, 1};
            emitter.endColour = {1, 0.4f, 0.1f, 0};
            emitter.additive = true;
        });
    });
}

/// The dots on a door or the hood that open it when tapped: each glows in the accent colour, its tap target is
/// larger than the dot, for a thumb, and it stands out from its node through the skin: to the left of a door that
/// opens to positive angles (the left ones), to the right of the others, on top of the hood.
void RegisterOpenableBoxes() {
    constexpr float kDotOutside = 0.24f;  ///< metres from the node out through the skin
    const Vec3 outwards[] = {{-kDotOutside, 0, 0}, {kDotOutside, 0, 0}, {0, kDotOutside, 0}};
    for (size_t number = 0; number < carsData::kOpenableBoxes.size(); ++number) {
        Vec3 outward = outwards[number];
        engine::Resources::RegisterTemplate(carsData::kOpenableBoxes[number], [outward](Object& root) {
            root.name = "openable";
            root.SetLayer(gameLayers::kScratch);  // which meets nothing: only the tap's ray finds it
            auto dot = std::make_shared<engine::Mesh>();
            dot->name = "openable dot";
            MeshBuilder(*dot).Sphere(kOpenableDot).Done();
            auto glow = std::make_shared<engine::Material>("unlit");
            glow->name = "openable";
            glow->SetColor("_Color", kit::Palette::kAccent);
            root.Add<engine::MeshRenderer>([&](engine::MeshRenderer& drawn) {
                drawn.mesh = dot;
                drawn.materials = {glow};
                drawn.castShadows = false;
            });
            engine::BoxCollider& target = root.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
                box.SetSize(Vec3(kOpenableTarget));
                box.SetTrigger(true);
            });
            root.Add<openPartBox>([&](openPartBox& box) {
                box.col = target;
                box.outward = outward;
            });
        });
    }
}

}  // namespace

void RegisterCarTemplates() {
    RegisterSoftTyres();
    RegisterOpenableBoxes();
    RegisterImpactSparks();
    for (const CatalogueRecord& record : ShippedCatalogue().records)
        engine::Resources::RegisterTemplate(CarCatalogue::TemplatePath(record.id), [&record](Object& root) {
            BuildDrivingCar(record.body, DriveSettingsOf(record.sheet, record.body), root);
            AddSpecialGear(record, root);
            if (record.sheet.hasRocketMode) AddRocketNozzles(root, record.body);
        });
}

}  // namespace content
