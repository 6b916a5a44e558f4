#include "content/people/driver_figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/shapes/mesh_builder.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/level/driver/co_driver_anim.h"
#include "game/level/driver/driver_anims.h"
#include "game/level/driver/figure_skin.h"
#include "game/level/driver/hands.h"
#include "game/level/driver/lerp_pedal_ik.h"

namespace content {

using engine::Object;
using engine::Vec3;

namespace {

// A seated adult in metres, joint to joint. The figure's origin is its hip joint; +z is ahead, as in the car.
constexpr float kHipAboveCushion = 0.04f;
constexpr float kHipHalfWidth = 0.1f;
constexpr float kChestAboveHip = 0.04f;
constexpr float kShoulderAboveChest = 0.36f;
constexpr float kShoulderHalfWidth = 0.19f;
constexpr float kNeckAboveChest = 0.44f;
constexpr float kUpperArm = 0.31f;
constexpr float kForearm = 0.31f;
constexpr float kThigh = 0.44f;
constexpr float kShin = 0.44f;
constexpr float kHelmetRadius = 0.12f;
/// How far behind the wheel's centre the hips sit: a driver slides the seat until the arms reach, within the
/// cushion's own travel from its middle.
constexpr float kHipsBehindWheel = 0.55f;
constexpr float kSeatTravelBack = 0.1f;
constexpr float kSeatTravelForward = 0.2f;
constexpr float kChestLean = 5;              ///< degrees forward, towards the wheel
constexpr float kGripAngle = 30;             ///< degrees above the rim's horizontal: ten to two
constexpr float kRegripAngle = 140;          ///< degrees round the rim where the right hand grips again, turning right
constexpr float kRegripDrop = 0.039f;        ///< m down the rim from there, as the hand reaches up to it as it grips
constexpr float kCrossedGripAngle = 195;     ///< degrees round the rim where a hand that crossed over grips again
constexpr float kHandLift = 0.07f;           ///< m off the rim towards the driver, a hand on its way round
constexpr float kHandInward = 0.8f;          ///< of the rim's radius, a hand on its way round
constexpr float kWheelFollowRate = 12;       ///< 1/s: the wheel is where the steering asks within a tenth of a second
constexpr float kWheelWanderPerKmh = 0.03f;  ///< degrees: a driver's small corrections, growing with speed
constexpr float kPedalSpread = 0.14f;        ///< m from the middle of the pedal row to each foot
constexpr float kLookDistance = 30;          ///< m ahead of the car that the eyes rest on
constexpr int kLimbSegments = 8;             ///< around each limb: low-poly, as the rest of the car's inside

/// One material per colour for every figure, and one mesh per body part: the two arms, two legs and every car's
/// figure share them, so that each part is one instanced draw.
std::shared_ptr<engine::Material> Cloth(Vec3 colour, float gloss) {
    static std::map<std::array<float, 4>, std::shared_ptr<engine::Material>>& made =
        *new std::map<std::array<float, 4>, std::shared_ptr<engine::Material>>;
    std::shared_ptr<engine::Material>& cloth = made[{colour.x, colour.y, colour.z, gloss}];
    if (!cloth) {
        cloth = std::make_shared<engine::Material>("standard");
        cloth->name = "figure";
        cloth->SetColor("_Color", {colour.x, colour.y, colour.z, 1});
        cloth->SetFloat("_Glossiness", gloss);
    }
    return cloth;
}

std::shared_ptr<engine::Mesh> Shape(const std::string& part, int slots,
                                    const std::function<void(MeshBuilder&)>& shape) {
    static std::map<std::string, std::shared_ptr<engine::Mesh>>& made =
        *new std::map<std::string, std::shared_ptr<engine::Mesh>>;
    std::shared_ptr<engine::Mesh>& mesh = made[part];
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>();
        mesh->name = part;
        MeshBuilder builder(*mesh, slots);
        shape(builder);
        builder.Done();
    }
    return mesh;
}

// The figure's one skin draws these materials, in this order.
enum SkinSlot : int { kSuit = 0, kTrim = 1, kHelmet = 2, kStripe = 3 };

/// What the figure is dressed in as it is built: each shape follows its bone, and all become one skin at the end.
struct Wardrobe {
    struct Piece {
        Object* bone;
        std::shared_ptr<engine::Mesh> shape;
        int slot;
    };
    std::vector<Piece> pieces;

    /// Dresses `bone` in the shared shape `part`, whose sub-meshes go to the skin's slots from `slot` on.
    void Dress(Object& bone, const std::string& part, int slot, int slots,
               const std::function<void(MeshBuilder&)>& shape) {
        pieces.push_back({&bone, Shape(part, slots, shape), slot});
    }
    void Dress(Object& bone, const std::string& part, int slot, const std::function<void(MeshBuilder&)>& shape) {
        Dress(bone, part, slot, 1, shape);
    }
};

Object& Joint(Object& parent, const std::string& name, Vec3 at, Vec3 euler = Vec3(0)) {
    Object& joint = engine::NewObject(name, &parent);
    joint.SetLocalPosition(at);
    joint.SetLocalEulerAngles(euler);
    return joint;
}

/// A two-bone limb hanging from `root`: upper bone along `direction`, lower bone straight down, an end joint with
/// its glove or boot. Returns the solver, its goal and pole still to be set.
engine::TwoBoneIk& Limb(Object& root, const std::string& name, Vec3 direction, float upperLength, float lowerLength,
                        float radius, Wardrobe& wardrobe, bool foot) {
    Object& middle = Joint(root, name + " lower", direction * upperLength);
    Object& end = Joint(middle, name + " end", Vec3(0, -lowerLength, 0));
    // Capsules point along their local y: the upper one is turned onto `direction`.
    Vec3 tilt = direction.z > 0.5f ? Vec3(90, 0, 0) : Vec3(0);
    const std::string kind = foot ? "leg" : "arm";
    wardrobe.Dress(root, kind + " upper", kSuit, [&](MeshBuilder& b) {
        b.Capsule(radius, upperLength - radius, kLimbSegments, {.at = direction * (upperLength * 0.5f), .euler = tilt});
    });
    wardrobe.Dress(middle, kind + " lower", kSuit, [&](MeshBuilder& b) {
        b.Capsule(radius * 0.85f, lowerLength - radius, kLimbSegments, {.at = {0, -lowerLength * 0.5f, 0}});
    });
    wardrobe.Dress(end, foot ? "boot" : "glove", kTrim, [&](MeshBuilder& b) {
        if (foot)
            b.Box({0.1f, 0.08f, 0.25f}, 0.03f, {.at = {0, -0.02f, 0.07f}});
        else
            b.Sphere(0.045f, kLimbSegments, {.at = {0, -0.03f, 0}}, {0.8f, 1.3f, 1});
    });
    return root.Add<engine::TwoBoneIk>([&](engine::TwoBoneIk& ik) {
        ik.upper = root;
        ik.lower = middle;
        ik.end = end;
        ik.rotationWeight = 0;  // gloves and boots keep to their limb
    });
}

Object& Goal(Object& parent, const std::string& name, Vec3 at) { return Joint(parent, name, at); }

/// The hands' places on and about the rim, in its frame `grips` (x across to the right, z up the rim, y along the
/// column): where each grips at ten to two, and the poses it lets go and grips again through as the wheel turns
/// far, the right hand's mirrored for the left.
void PlaceGrips(Object& grips, hands& onWheel, float radius) {
    // The column's way towards the driver, whose seat is behind the wheel.
    Vec3 column = grips.LocalRotation() * Vec3(0, 1, 0);
    Vec3 lift = Vec3(0, column.z < 0 ? kHandLift : -kHandLift, 0);
    auto rim = [&](float degrees) {
        return Vec3(std::cos(glm::radians(degrees)), 0, std::sin(glm::radians(degrees))) * radius;
    };
    const Vec3 mirror{-1, 1, 1};
    struct Place {
        const char* name;
        Vec3 at;
        engine::Ref<engine::Transform> hands::*right;
        engine::Ref<engine::Transform> hands::*left;
    };
    const Place places[] = {
        {"grip", rim(kGripAngle), &hands::rightIkTarget, &hands::leftIkTarget},
        {"letting go", rim(90) * kHandInward + lift, &hands::rightIkTarget2, &hands::leftIkTarget2},
        {"gripping again", rim(kRegripAngle) - Vec3(0, 0, kRegripDrop), &hands::rightIkTarget3, &hands::leftIkTarget3},
        {"under", rim(270) * kHandInward + lift, &hands::rightIkTarget4, &hands::leftIkTarget4},
        {"crossed", rim(kCrossedGripAngle), &hands::rightIkTarget5, &hands::leftIkTarget5},
    };
    for (const Place& place : places) {
        onWheel.*place.right = Goal(grips, std::string("right ") + place.name, place.at);
        onWheel.*place.left = Goal(grips, std::string("left ") + place.name, place.at * mirror);
    }
}

/// Puts on the figure what it was dressed in: one skin over all its bones, drawn after the pose is set.
void Wear(Object& figure, const Wardrobe& wardrobe, const FigureLook& look, driverAnims& anims) {
    FigureSkin& skin = figure.Add<FigureSkin>();
    for (const Wardrobe::Piece& piece : wardrobe.pieces) skin.AddPiece(*piece.bone, *piece.shape, piece.slot);
    figure.Add<engine::MeshRenderer>([&](engine::MeshRenderer& renderer) {
        renderer.mesh = skin.mesh;
        renderer.materials = {Cloth(look.suit, 0.2f), Cloth(look.trim, 0.35f), Cloth(look.helmet, 0.7f),
                              Cloth(look.stripe, 0.7f)};
    });
    anims.skin = skin;
    skin.Pose();  // seated at rest until its first frame, for a car that never starts (the showroom's pictures)
}

}  // namespace

Object& BuildDriverFigure(Object& interior, Object& wheel, const CarCabin& cabin, const FigureLook& dress,
                          bool passenger) {
    Wardrobe wardrobe;
    // The feet's places on the pedals come first, so that they have moved with the pedals when the legs reach.
    Object* brakeFoot = nullptr;
    Object* throttleFoot = nullptr;
    if (!passenger) {
        Vec3 pedals = cabin.pedals - Vec3(0, cabin.floor, 0);
        brakeFoot = &Goal(interior, "brake foot", pedals + Vec3(-kPedalSpread, 0, 0));
        throttleFoot = &Goal(interior, "throttle foot", pedals + Vec3(kPedalSpread, 0, 0));
        brakeFoot->Add<lerpPedalIK>([](lerpPedalIK& pedal) { pedal.isBrake = true; });
        throttleFoot->Add<lerpPedalIK>();
    }
    const float floor = cabin.floor;
    Vec3 seat = passenger ? cabin.passengerSeat : cabin.driverSeat;
    float hipZ =
        std::clamp(cabin.steeringWheel.z - kHipsBehindWheel, seat.z - kSeatTravelBack, seat.z + kSeatTravelForward);
    // The interior's origin is at the floor's height, on the car's centre line.
    Object& figure =
        Joint(interior, passenger ? "co-driver" : "driver", {seat.x, seat.y + kHipAboveCushion - floor, hipZ});
    wardrobe.Dress(figure, "hips", kSuit, [](MeshBuilder& b) {
        b.Capsule(0.12f, kHipHalfWidth * 2, kLimbSegments, {.at = {0, 0.03f, -0.02f}, .euler = {0, 0, 90}});
    });

    Object& chest = Joint(figure, "chest", {0, kChestAboveHip, 0}, {kChestLean, 0, 0});
    wardrobe.Dress(chest, "torso", kSuit, [](MeshBuilder& b) {
        b.Capsule(0.14f, 0.24f, kLimbSegments + 2, {.at = {0, 0.2f, 0}});
        b.Capsule(0.08f, kShoulderHalfWidth * 2, kLimbSegments,
                  {.at = {0, kShoulderAboveChest, 0}, .euler = {0, 0, 90}});
    });
    Object& head = Joint(chest, "head", {0, kNeckAboveChest, 0}, {-kChestLean, 0, 0});
    // The helmet with a band of the car's colour round its rim; the neck and visor.
    wardrobe.Dress(head, "helmet", kHelmet, 2, [](MeshBuilder& b) {
        b.Slot(0).Sphere(kHelmetRadius, 14, {.at = {0, 0.1f, 0}}, {0.95f, 1, 1.05f});
        b.Slot(1).Ring(kHelmetRadius * 0.93f, 0.02f, 20, 6, {.at = {0, 0.06f, 0}});
    });
    wardrobe.Dress(head, "visor", kTrim, [](MeshBuilder& b) {
        b.Box({0.17f, 0.07f, 0.06f}, 0.025f, {.at = {0, 0.11f, 0.085f}});
        b.Cylinder(0.05f, 0.08f, kLimbSegments);
    });

    Object& lookAt = Goal(figure, "look", {0, 0.7f, kLookDistance});
    auto wire = [&](driverAnims& made) {
        made.chest = chest;
        made.head = head;
        made.lookObj = lookAt;
    };
    driverAnims& anims =
        passenger ? static_cast<driverAnims&>(figure.Add<coDriverAnim>(wire)) : figure.Add<driverAnims>(wire);

    // Arms from the shoulders, elbows out and down; legs from the hips, knees up.
    for (float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "left" : "right";
        Object& shoulder = Joint(chest, name + " arm", {side * kShoulderHalfWidth, kShoulderAboveChest, 0});
        engine::TwoBoneIk& arm = Limb(shoulder, name + " arm", {0, -1, 0}, kUpperArm, kForearm, 0.05f, wardrobe, false);
        arm.pole = Goal(chest, name + " elbow hint", {side * 0.55f, 0.05f, -0.25f});
        Object& hip = Joint(figure, name + " leg", {side * kHipHalfWidth, 0, 0});
        engine::TwoBoneIk& leg = Limb(hip, name + " leg", {0, 0, 1}, kThigh, kShin, 0.07f, wardrobe, true);
        leg.pole = Goal(figure, name + " knee hint", {side * 0.12f, 0.8f, 0.5f});
        anims.limbs.push_back(arm);
        anims.limbs.push_back(leg);
    }
    engine::TwoBoneIk& leftArm = *anims.limbs[0];
    engine::TwoBoneIk& rightArm = *anims.limbs[2];
    engine::TwoBoneIk& leftLeg = *anims.limbs[1];
    engine::TwoBoneIk& rightLeg = *anims.limbs[3];

    if (passenger) {
        // Hands rest on the knees, feet flat in the footwell.
        leftArm.target = Goal(figure, "left hand rest", {-0.12f, 0.1f, kThigh * 0.85f});
        rightArm.target = Goal(figure, "right hand rest", {0.12f, 0.1f, kThigh * 0.85f});
        // The feet stand in the footwell, not on the figure: a figure sunk under a crushed roof keeps them there.
        const Vec3 hips = figure.LocalPosition();
        leftLeg.target = Goal(interior, "left foot rest", {hips.x - 0.13f, 0.05f, hips.z + kThigh + 0.12f});
        rightLeg.target = Goal(interior, "right foot rest", {hips.x + 0.13f, 0.05f, hips.z + kThigh + 0.12f});
        Wear(figure, wardrobe, dress, anims);
        return figure;
    }

    // Ten to two on the rim, in the rim's own frame under the wheel, so that the hands turn with it; the hands
    // let go and grip again further round as the wheel turns far.
    anims.steeringWheel = wheel;
    Object& grips = Joint(wheel, "grips", Vec3(0), {cabin.steeringTilt, 0, 0});
    hands& onWheel = figure.Add<hands>([&](hands& made) {
        made.steerWheel = wheel;
        made.heldControls = false;  // the driver steers it as the car does
        made.column = engine::FromEuler({cabin.steeringTilt, 0, 0}) * Vec3(0, 1, 0);
        made.steerWheelRotateFactor = kWheelFollowRate;
        made.wanderPerKmh = kWheelWanderPerKmh;
    });
    anims.wheelHands = onWheel;
    PlaceGrips(grips, onWheel, cabin.steeringRadius);
    anims.leftHandObj = onWheel.leftIkTarget;
    anims.rightHandObj = onWheel.rightIkTarget;
    onWheel.leftArm = leftArm;
    onWheel.rightArm = rightArm;
    onWheel.hintLeft = leftArm.pole;
    onWheel.hintRight = rightArm.pole;
    leftArm.target = anims.leftHandObj.Get();
    Object& rightGoal = Goal(figure, "right hand goal", Vec3(0));
    anims.rightHandGoal = rightGoal;
    rightArm.target = rightGoal;

    // The handbrake lever beside the seat, towards the car's middle.
    Vec3 leverAt{seat.x * 0.3f, seat.y - floor + 0.1f, hipZ + 0.3f};
    Object& lever = Joint(interior, "handbrake lever", leverAt, {-30, 0, 0});
    wardrobe.Dress(lever, "lever", kTrim, [](MeshBuilder& b) {
        b.Capsule(0.02f, 0.2f, kLimbSegments, {.at = {0, 0.1f, 0}});
    });
    anims.handbrakeObj = Goal(lever, "lever grip", {0, 0.2f, 0});

    leftLeg.target = brakeFoot;
    rightLeg.target = throttleFoot;
    Wear(figure, wardrobe, dress, anims);
    return figure;
}

}  // namespace content
