/*
 * Registers a set of object templates under "corridor/" names, then lays out a lane and hands it
 * to a runForLifeScenario. The scenario receives two kinds of things: names of templates for
 * containers, props and the hanging bar, and references to objects already placed here, which are
 * the rig, the first container places and the gates. The templates share one set of meshes and
 * paints, built on first use and kept until the program ends. Everything is measured from the
 * entrance towards −z, so distances down the lane are subtracted from the start. The template
 * names given to the scenario must match the registered ones letter for letter.
 */
#include "content/maps/kit/corridor.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/maps/kit/looks.h"
#include "content/maps/kit/solid_piece.h"
#include "content/shapes/mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/scenarios/run_for_life_scenario.h"
#include "game/world/movers/smooth_move.h"
#include "game/world/props/check_point.h"
#include "game/world/props/custom_spring_joint.h"

namespace content::kit {

namespace {

using engine::Vec3;
using engine::Vec4;

constexpr float kLaneWidth = 20;      ///< metres of concrete between the container rows
constexpr float kRunStopsShort = 80;  ///< metres before the lane's end the rig stops, so nothing stands past it
const Vec3 kContainerSize{2.44f, 2.6f, 12.2f};           ///< metres: a forty-foot box
constexpr float kRib = 0.35f;                            ///< metres between the ribs of its walls
constexpr float kDrumRadius = 0.3f, kDrumLength = 0.9f;  ///< metres
constexpr float kDrumMass = 120, kCrateMass = 90;        ///< kilograms
constexpr float kCrate = 1.1f;                           ///< metres along each side
constexpr float kGateHeight = 5;                         ///< metres to the underside of a gate's banner
constexpr float kBarLow = 1.25f;      ///< metres above the lane of the hanging bar's lower edge: roof height
constexpr float kChain = 0.9f;        ///< metres of chain the bar hangs on
constexpr float kBarMass = 35;        ///< kilograms
constexpr float kChainSpring = 6000;  ///< newtons per metre a chain stretches
constexpr float kChainDamper = 120;   ///< newtons per m/s
// At 6000 N per metre the spring alone reaches this load after 1.5 m of stretch; the damper's
// share brings the break sooner in a fast hit.
constexpr float kChainBreaks = 9000;  ///< newtons: a car at speed tears the bar down
/// metres from the lane's middle line to each of the bar's posts: just inside the containers' inner faces
const float kBarPosts = runForLifeScenario::kSideX - kContainerSize.x / 2 - 0.45f;
const std::array<Vec4, 4> kContainerPaint{
    {{0.62f, 0.2f, 0.14f, 1}, {0.14f, 0.32f, 0.56f, 1}, {0.2f, 0.44f, 0.3f, 1}, {0.86f, 0.5f, 0.12f, 1}}};
const Vec4 kDrumBlue{0.12f, 0.3f, 0.62f, 1};
const Vec4 kCrateWood{0.62f, 0.46f, 0.28f, 1};
const Vec4 kConcrete{0.7f, 0.69f, 0.66f, 1};
const Vec4 kHazardYellow{0.95f, 0.74f, 0.1f, 1};
const Vec4 kDark{0.12f, 0.12f, 0.14f, 1};

std::shared_ptr<engine::Material> Paint(Vec4 colour, float gloss = 0.3f) {
    auto material = PropLook(gloss);
    material->SetColor("_Color", colour);
    return material;
}

/// The shared shapes and paints of the corridor's things, so that each kind is one instanced draw.
struct Kit {
    std::shared_ptr<engine::Mesh> container, drum, crate, barrier, kicker, bump;
    std::vector<std::shared_ptr<engine::Material>> containerPaints;
    std::shared_ptr<engine::Material> drumPaint = Paint(kDrumBlue, 0.5f), wood = Paint(kCrateWood, 0.1f),
                                      concrete = Paint(kConcrete, 0.1f), hazard = Paint(kHazardYellow, 0.4f);
};

// Runs the callback on a fresh mesh and closes it with Done(), so the callbacks only add geometry
// and none of them has to remember the last step.
std::shared_ptr<engine::Mesh> Shape(const std::function<void(MeshBuilder&)>& build) {
    auto mesh = std::make_shared<engine::Mesh>();
    MeshBuilder builder(*mesh);
    build(builder);
    builder.Done();
    return mesh;
}

// The static is filled by a lambda that runs once, on the first call, so meshes and materials are
// made when a template or gate first needs them and not at program start. Later calls return the
// same kit, and pieces share its pointers: a change to one paint shows on every piece that wears
// it.
const Kit& Shapes() {
    static const Kit kit = [] {
        Kit made;
        // Its origin 0.28 m above its underside: it stands where the run places it.
        made.container = Shape([](MeshBuilder& b) {
            // Half the height is 1.3 m, so with a floor lift of 0.28 m the box's centre sits at
            // 1.02 m and its underside at −0.28 m. The container template repeats this offset for
            // its collider, so the two must change together.
            float lift = kContainerSize.y / 2 - runForLifeScenario::kFloorLift;
            b.Box(kContainerSize, 0.03f, {.at = {0, lift, 0}});
            // Ribs stand 0.7 m apart, from −5.75 m to 5.45 m, which makes 17 of them. Each is 0.08
            // m wider than the box, so it sticks out 0.04 m on both sides, and 0.2 m lower, so it
            // stays clear of the top and bottom edges.
            for (float z = -kContainerSize.z / 2 + kRib; z < kContainerSize.z / 2; z += kRib * 2)
                b.Box({kContainerSize.x + 0.08f, kContainerSize.y - 0.2f, kRib * 0.6f}, 0, {.at = {0, lift, z}});
        });
        made.drum = Shape([](MeshBuilder& b) { b.Cylinder(kDrumRadius, kDrumLength, 16); });
        made.crate = Shape([](MeshBuilder& b) { b.Box(Vec3(kCrate), 0.04f); });
        made.barrier = Shape([](MeshBuilder& b) { b.Box({2.6f, 0.9f, 0.6f}, 0.08f, {.at = {0, 0.45f, 0}}); });
        made.kicker = Shape([](MeshBuilder& b) { b.Box({3, 0.3f, 4}, 0.02f); });
        made.bump = Shape([](MeshBuilder& b) {
            // The cylinder is turned to lie along x and sunk so that only a cap shows: 0.9 − 0.62
            // leaves a hump 0.28 m above the origin, about 1.3 m from front to back at that level.
            b.Cylinder(0.9f, 3.2f, 20, {.at = {0, -0.62f, 0}, .euler = {0, 0, 90}});
        });
        for (Vec4 paint : kContainerPaint) made.containerPaints.push_back(Paint(paint, 0.25f));
        return made;
    }();
    return kit;
}

// Makes a piece movable by giving it a body of the stated mass in kilograms. Pieces that only get
// a collider stay where they are put.
void Loose(engine::Object& object, float mass) {
    object.Add<engine::RigidBody>([mass](engine::RigidBody& body) { body.SetMass(mass); });
}

/// A drum lying across the lane, rolling away from what hits it.
void Drum(engine::Object& root, Vec3 at, bool standing) {
    // The `at` point is where the drum touches the ground, so the centre is raised by half its
    // length (0.45 m) when it stands and by its radius (0.3 m) when it lies.
    engine::Object& drum = DrawnPiece("drum", &root, Shapes().drum, Shapes().drumPaint);
    drum.SetLocalPosition(at + Vec3(0, standing ? kDrumLength / 2 : kDrumRadius, 0));
    // A quarter turn about z lays the drum's axis along x, across the lane, so a push along z sets
    // it rolling.
    if (!standing) drum.SetLocalEulerAngles({0, 0, 90});
    drum.Add<engine::CapsuleCollider>([](engine::CapsuleCollider& capsule) {
        capsule.SetRadius(kDrumRadius);
        // This gives 0.9 + 0.12 = 1.02 m, a little more than the drawn drum, because a capsule's
        // ends are round where the drum's are flat.
        capsule.SetHeight(kDrumLength + 2 * kDrumRadius * 0.2f);
    });
    Loose(drum, kDrumMass);
}

void Crate(engine::Object& root, Vec3 at) {
    engine::Object& crate = DrawnPiece("crate", &root, Shapes().crate, Shapes().wood);
    crate.SetLocalPosition(at + Vec3(0, kCrate / 2, 0));
    crate.Add<engine::BoxCollider>([](engine::BoxCollider& box) { box.SetSize(Vec3(kCrate)); });
    Loose(crate, kCrateMass);
}

void Solid(engine::Object& object, Vec3 size, Vec3 centre = Vec3(0)) {
    // The callback captures size and centre by reference, so it relies on Add running it before
    // returning. The size must match the drawn mesh, since nothing here reads it from there.
    object.Add<engine::BoxCollider>([&](engine::BoxCollider& box) {
        box.SetSize(size);
        box.SetCentre(centre);
    });
}

// Declared ahead because a template below calls it, while its body needs Static, which comes
// later.
void HangingBar(engine::Object& root);

// Registers the whole set in one go, which lets Corridor test for a single name to know whether
// all are there. A new template needs its name added to one of the scenario's lists as well, or no
// run will use it.
void RegisterTemplates() {
    // The index is captured by value because the callback is kept and run after this loop has
    // ended. The names run from container0 to container3, and Corridor builds the same names from
    // the same array's size.
    for (size_t k = 0; k < kContainerPaint.size(); ++k)
        engine::Resources::RegisterTemplate("corridor/container" + std::to_string(k), [k](engine::Object& root) {
            root.name = "container";
            engine::Object& box = DrawnPiece("box", &root, Shapes().container, Shapes().containerPaints[k]);
            Solid(box, kContainerSize, {0, kContainerSize.y / 2 - runForLifeScenario::kFloorLift, 0});
        });
    engine::Resources::RegisterTemplate("corridor/drum", [](engine::Object& root) { Drum(root, Vec3(0), false); });
    engine::Resources::RegisterTemplate("corridor/crate", [](engine::Object& root) { Crate(root, Vec3(0)); });
    engine::Resources::RegisterTemplate("corridor/barrier", [](engine::Object& root) {
        engine::Object& block = DrawnPiece("barrier", &root, Shapes().barrier, Shapes().concrete);
        Solid(block, {2.6f, 0.9f, 0.6f}, {0, 0.45f, 0});
    });
    engine::Resources::RegisterTemplate("corridor/kicker", [](engine::Object& root) {
        // A slab tilted up towards the car coming down the lane, its back edge 0.8 m up.
        engine::Object& slab = DrawnPiece("kicker", &root, Shapes().kicker, Shapes().hazard);
        // The 4 m slab at 12 degrees rises and falls about 0.42 m from its centre. With the centre
        // at 0.25 m, the top face of the lower end comes out about 2 cm below the origin's level,
        // so the wheels meet no step.
        slab.SetLocalPosition({0, 0.25f, 0});
        slab.SetLocalEulerAngles({-12, 0, 0});
        Solid(slab, {3, 0.3f, 4});
    });
    engine::Resources::RegisterTemplate("corridor/bump", [](engine::Object& root) {
        engine::Object& hump = DrawnPiece("bump", &root, Shapes().bump, Shapes().hazard);
        hump.Add<engine::CapsuleCollider>([](engine::CapsuleCollider& capsule) {
            // Radius, length, axis and sunken centre repeat the bump mesh's numbers, so the wheels
            // ride on the shape that is drawn.
            capsule.SetRadius(0.9f);
            capsule.SetHeight(3.2f);
            capsule.SetDirection(engine::CapsuleCollider::Axis::X);
            capsule.SetCentre({0, -0.62f, 0});
        });
    });
    engine::Resources::RegisterTemplate("corridor/crate stack", [](engine::Object& root) {
        // The lower crates are 1.1 m wide with centres 1.2 m apart, which leaves a 0.1 m gap
        // between them. The third rests half a metre on each, starting 2 cm above them so that the
        // bodies don't begin overlapped.
        for (float x : {-0.6f, 0.6f}) Crate(root, {x, 0, 0});
        Crate(root, {0, kCrate + 0.02f, 0});
    });
    engine::Resources::RegisterTemplate("corridor/hanging bar", [](engine::Object& root) { HangingBar(root); });
    engine::Resources::RegisterTemplate("corridor/drum pair", [](engine::Object& root) {
        // Centres 0.9 m apart and radii of 0.3 m leave 0.3 m between the two standing drums.
        for (float x : {-0.45f, 0.45f}) Drum(root, {x, 0, 0}, true);
    });
}

// Builds a new mesh on each call because the size differs from call to call, unlike the shared
// shapes of the kit. It adds a collider but no body.
engine::Object& Static(const std::string& name, engine::Object* parent, Vec3 at, Vec3 size,
                       const std::shared_ptr<engine::Material>& look) {
    auto mesh = Shape([&](MeshBuilder& b) { b.Box(size, 0.03f); });
    engine::Object& object = DrawnPiece(name, parent, mesh, look);
    object.SetLocalPosition(at);
    Solid(object, size);
    return object;
}

/// A banner on two posts across the lane, which goes as the car passes under it.
engine::Object& Gate(float x, float z) {
    engine::Object& gate = engine::NewObject("gate");
    gate.SetPosition({x, 0, z});
    gate.Add<engine::BoxCollider>([](engine::BoxCollider& box) {
        // The trigger is 18 m wide and reaches up to the banner's underside, so it covers the
        // opening between the posts, and being a trigger it notices a car without stopping it. It
        // sits on the same object as checkPoint, and the posts and banner are that object's
        // children.
        box.SetSize({kLaneWidth - 2, kGateHeight, 1});
        box.SetCentre({0, kGateHeight / 2, 0});
        box.SetTrigger(true);
    });
    gate.Add<checkPoint>();
    auto post = Shape([](MeshBuilder& b) { b.Box({0.3f, kGateHeight + 1, 0.3f}, 0.02f); });
    auto banner = Shape([](MeshBuilder& b) { b.Box({kLaneWidth - 1, 1, 0.12f}, 0.02f); });
    for (float side : {-1.0f, 1.0f})
        DrawnPiece("gate post", &gate, post, Shapes().concrete)
            .SetLocalPosition({side * (kLaneWidth / 2 - 0.5f), (kGateHeight + 1) / 2, 0});
    DrawnPiece("gate banner", &gate, banner, Shapes().hazard).SetLocalPosition({0, kGateHeight + 0.5f, 0});
    return gate;
}

/// A striped bar hanging on two chains from a beam across the lane, its posts just inside the container rows, low
/// enough to catch a car's roof: a car at speed tears it down.
void HangingBar(engine::Object& root) {
    // The parts stack up from the ground: the bar spans 1.25 to 1.65 m, the chains take 0.9 m, and
    // the beam's underside lies at 2.55 m, which is also the height of the posts.
    float beam = kBarLow + 0.4f + kChain;
    for (float side : {-1.0f, 1.0f})
        Static("bar post", &root, {side * kBarPosts, beam / 2, 0}, {0.35f, beam, 0.35f}, Shapes().concrete);
    engine::Object& top =
        Static("bar beam", &root, {0, beam + 0.2f, 0}, {2 * kBarPosts + 0.35f, 0.4f, 0.4f}, Shapes().concrete);
    // The chains need a body to hold on to, and a kinematic one carries the bar without being
    // pulled down by it.
    top.Add<engine::RigidBody>([](engine::RigidBody& body) { body.SetKinematic(true); });
    float span = 2 * kBarPosts - 1;
    auto plank = Shape([&](MeshBuilder& b) { b.Box({span, 0.4f, 0.12f}, 0.02f); });
    engine::Object& bar = DrawnPiece("hanging bar", &root, plank, Shapes().hazard);
    bar.SetLocalPosition({0, kBarLow + 0.2f, 0});
    Solid(bar, {span, 0.4f, 0.12f});
    Loose(bar, kBarMass);
    auto& anchor = *top.Get<engine::RigidBody>();
    for (float side : {-1.0f, 1.0f})
        bar.Add<CustomSpringJoint>([&](CustomSpringJoint& chain) {
            chain.connectedBody = &anchor;
            // Each chain holds the bar 1 m in from its end, at its top edge, which is 0.2 m above
            // its centre.
            chain.anchor = {side * (span / 2 - 1), 0.2f, 0};
            chain.spring = kChainSpring;
            chain.damper = kChainDamper;
            chain.breakForce = kChainBreaks;
        });
}

}  // namespace

// The length should exceed the 80 m the run stops short by, or the run length is not positive.
runForLifeScenario& Corridor(const ContainerCorridor& corridor) {
    // The templates are registered by name for the whole program, so a second corridor reuses
    // them.
    if (!engine::Resources::FindTemplate("corridor/drum")) RegisterTemplates();
    auto floor = std::make_shared<engine::Mesh>();
    MeshBuilder(*floor).Plane({kLaneWidth + 8, corridor.length}, 12).Done();
    engine::Object& lane = DrawnPiece("corridor lane", nullptr, floor, Shapes().concrete);
    // The plane is centred on its object, so it is moved half its length down the lane to begin at
    // the entrance. The 4 mm of height keep it from flickering against a ground drawn at zero.
    lane.SetPosition({corridor.x, 0.004f, corridor.start - corridor.length / 2});
    lane.Get<engine::MeshRenderer>()->castShadows = false;

    engine::Object& rig = engine::NewObject("corridor rig");
    rig.SetPosition({corridor.x, 0, corridor.start});
    smoothMove& chase = rig.Add<smoothMove>([](smoothMove& move) { move.axis = {0, 0, -1}; });

    std::vector<engine::Ref<engine::Object>> first;
    // Five rows on two sides, at 6, 18, 30, 42 and 54 m in, give ten places. The 12 m step is just
    // under the 12.2 m container, so neighbours close up into an unbroken wall.
    for (float z = corridor.start - 6; z > corridor.start - 60; z -= 12)
        for (float side : {-1.0f, 1.0f}) {
            engine::Object& stand = engine::NewObject("container place");
            stand.SetPosition({corridor.x + side * runForLifeScenario::kSideX, runForLifeScenario::kFloorLift, z});
            first.emplace_back(&stand);
        }
    std::vector<engine::Ref<engine::Object>> gates;
    // With the default 600 m and 150 m this puts gates at 150, 300 and 450 m; one falling exactly
    // on the lane's end is left out. The spacing must be above zero, or the loop never ends.
    for (float z = corridor.start - corridor.gateEvery; z > corridor.start - corridor.length; z -= corridor.gateEvery)
        gates.emplace_back(&Gate(corridor.x, z));

    engine::Object& place = engine::NewObject("container corridor");
    place.SetPosition({corridor.x, 0, corridor.start});
    return place.Add<runForLifeScenario>([&](runForLifeScenario& run) {
        run.cam = chase;
        run.rigSpeed = corridor.runSpeed;
        // The starting velocity has the same speed and direction as the rig, so car and rig set
        // off in step.
        run.initVelocity = {0, 0, -corridor.runSpeed};
        for (size_t k = 0; k < kContainerPaint.size(); ++k)
            run.containers.push_back("corridor/container" + std::to_string(k));
        run.initContainersList = first;
        run.collisionProps = {"corridor/drum", "corridor/crate", "corridor/barrier"};
        run.interactionProps = {"corridor/kicker", "corridor/bump", "corridor/crate stack", "corridor/drum pair"};
        run.gates = gates;
        run.fixtures = {{.path = "corridor/hanging bar", .at = {corridor.x, 0, corridor.start - corridor.barIn}}};
        run.runLength = corridor.length - kRunStopsShort;
        run.startRadius = corridor.startRadius;
    });
}

}  // namespace content::kit
