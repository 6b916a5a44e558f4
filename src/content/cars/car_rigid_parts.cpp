#include "content/cars/car_rigid_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "content/shapes/mesh_builder.h"

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

namespace content {

namespace {

constexpr float kBayClearance = 0.08f;      ///< metres between the sill line and the engine bay's parts, and above them
constexpr float kEngineHeight = 0.45f;      ///< metres of bay the block with its cover needs above the clearance
constexpr float kRadiatorHeight = 0.4f;     ///< metres, in a nose tall enough for it
constexpr float kSmallestRadiator = 0.15f;  ///< metres
constexpr float kSeatedHeight = 0.96f;      ///< metres from the floor to the top of a head rest
constexpr float kCushionTop = 0.22f;        ///< metres from the floor to the top of a seat's cushion
constexpr float kSirenBarLength = 0.9f;     ///< metres across the roof
constexpr float kPopUpSetBack = 0.3f;       ///< metres from the nose to the middle of a pop-up lamp
constexpr float kPopUpInset = 0.3f;         ///< metres from the body's side to a pop-up lamp's middle
constexpr float kPopUpWidth = 0.36f;        ///< metres
constexpr float kPopUpLength = 0.22f;       ///< metres
constexpr float kHeadroom = 0.12f;          ///< metres between the head rests and the roof, at least
constexpr float kHeadRestFront = 0.28f;     ///< metres a seat's head rest begins behind the seat's middle
constexpr float kHeadRestBack = 0.5f;       ///< metres its leaned-back top reaches behind the seat's middle
constexpr float kSeatBackHeight = 0.82f;    ///< metres from the floor to the top of a seat's back, at full size
constexpr float kSeatBackFront = 0.28f;     ///< metres the top of a seat's back begins behind the seat's middle
constexpr float kSeatBackBack = 0.4f;       ///< metres it reaches behind the seat's middle
constexpr float kSeatClearance = 0.04f;     ///< metres between any seat and the shell or glass over it, at least
constexpr float kShortestBack = 0.4f;       ///< share of its height above the cushion a seat keeps, at least
constexpr engine::Vec3 kPlateMount{0.52f, 0.12f, 0.02f};  ///< metres: the dark mount a number plate sits on
constexpr engine::Vec2 kPlateFace{0.49f, 0.107f};         ///< metres: the plate itself, inside the mount's rim
constexpr float kPlateProud = 0.002f;       ///< metres the plate stands off its mount, enough for the depth test
constexpr float kRoomInset = 0.15f;         ///< metres the cabin's room stays inside the side's innermost skin
constexpr float kRoomUnderBelt = 0.05f;     ///< metres it stays under the waist
constexpr float kRoomCellLength = 0.6f;     ///< metres along the car of each of its boxes, at most
constexpr float kRoomGap = 0.004f;          ///< metres between two of its boxes, which keeps them apart
constexpr float kRoomSeatBack = 0.32f;      ///< metres from a seat's middle back to its back's rear face
constexpr float kPedalPadHeight = 0.12f;    ///< metres above the cabin floor, the pads' middles at rest
constexpr float kPedalArm = 0.14f;          ///< metres from a pedal's pivot down to its pad
constexpr float kPedalArmLean = 0.02f;      ///< metres the pivot stands ahead of its pad
constexpr float kAxleRadius = 0.035f;       ///< metres: a plain axle tube under a car with independent wheels
constexpr float kBeamRadius = 0.055f;       ///< metres: a solid axle's beam, stout enough to carry a truck
constexpr float kAxleShortOfWheels = 0.2f;  ///< metres of track the axle stops short of, inside the discs
constexpr engine::Vec3 kDifferential{0.3f, 0.26f, 0.24f};  ///< metres: the housing in a beam's middle

CarPart& RigidPart(CarGeometry& geometry, const std::string& name, Vec3 origin) {
    CarPart& part = geometry.parts.emplace_back();
    part.name = name;
    part.origin = origin;
    part.mesh = std::make_shared<Mesh>();
    part.mesh->name = name;
    part.mesh->subMeshes.resize(SurfaceCount);
    return part;
}

/// Off-roaders ride on a beam at each end, pick-ups, vans and trucks on one at the back; the others have
/// independent wheels on a thin axle tube.
bool SolidAxle(const CarDescription& car, bool front) {
    switch (car.style) {
        case BodyStyle::OffRoader:
            return true;
        case BodyStyle::PickUp:
        case BodyStyle::Van:
        case BodyStyle::SixWheelTruck:
            return !front;
        default:
            return false;
    }
}

/// How high above the cabin's floor a seat may reach over `across` (x) and `along` (z) and keep kSeatClearance under
/// the body's top: its lowest point over that span, the side and rear windows included, where a narrow greenhouse or
/// a fastback's roof comes down over the seats. Unbounded where the top does not span that far across.
float RoomUnderTop(const BodySurface& surface, float floor, Vec2 across, Vec2 along) {
    constexpr int kSamplesAcross = 48;
    float lowest = INFINITY;
    for (float z : {along.x, along.y})
        for (int i = 0; i <= kSamplesAcross; ++i) {
            Vec3 roof = surface.Point(z, surface.TopS(float(i) / kSamplesAcross));
            if (roof.x >= across.x && roof.x <= across.y) lowest = std::min(lowest, roof.y);
        }
    return lowest - floor - kSeatClearance;
}

/// Small painted pieces (mirrors, the engine's filler cap, pop-up pods) have no room of their own on the body's
/// texture layout: every vertex added to `mesh` from `firstVertex` on takes the UV of the windscreen's middle, a place
/// of the layout that only glass covers. So they wear the plain paint, and a decal or a scratch painted on the skin
/// never shows on them as well.
void PinToGlassUv(engine::Mesh& mesh, size_t firstVertex, const CarDescription& car, const BodySurface& surface) {
    Vec2 glass = surface.Uv((car.windscreenBase + car.roofFront) / 2, 0.5f);
    for (size_t i = firstVertex; i < mesh.uvs.size(); ++i) mesh.uvs[i] = glass;
}

}  // namespace

const std::array<const char*, 3>& PedalNames() {
    static const std::array<const char*, 3> names{"pedal throttle", "pedal brake", "pedal clutch"};
    return names;
}

const char* AxleBeamName(bool front) { return front ? "front axle beam" : "rear axle beam"; }

CarCabin CabinOf(const CarDescription& car) {
    CarCabin cabin;
    cabin.floor = car.sillHeight + 0.04f;
    float seatX = car.width * 0.21f;
    float frontSeat = car.bPillar + 0.1f;
    // In a low car the seats and their driver sit lower, so that no head rest or helmet shows through the roof.
    cabin.seatScale = std::min(1.0f, (car.height - cabin.floor - kHeadroom) / kSeatedHeight);
    float cushionTop = cabin.floor + kCushionTop * cabin.seatScale;
    cabin.driverSeat = {-seatX, cushionTop, frontSeat};
    cabin.passengerSeat = {seatX, cushionTop, frontSeat};
    float dashZ = car.windscreenBase - 0.3f;
    cabin.steeringWheel = {-seatX, car.beltHeight - 0.12f, dashZ - 0.22f};
    cabin.pedals = {-seatX + 0.06f, cabin.floor + 0.12f * cabin.seatScale, dashZ + 0.04f};
    return cabin;
}

/// The room in the cabin that no panel comes into: boxes along the car from the front door's front edge back to the
/// rearmost seat's back, from the floor to under the waist, and as wide as the side's innermost skin and the panels
/// beside each box allow.
static std::shared_ptr<engine::Mesh> MakeCabinRoom(const CarDescription& car, const BodySurface& surface,
                                                   const PanelLayout& l, float floor, const CarGeometry& geometry) {
    auto room = std::make_shared<engine::Mesh>();
    room->name = "cabin room";
    float front = l.frontDoor;
    float rear = (car.doors >= 4 ? l.rearDoor + 0.32f : l.pillarB + 0.1f) - kRoomSeatBack;
    int cells = std::max(1, static_cast<int>(std::ceil((front - rear) / kRoomCellLength)));
    float length = (front - rear) / static_cast<float>(cells);
    MeshBuilder boxes(*room);
    constexpr int kSamples = 8;
    for (int cell = 0; cell < cells; ++cell) {
        float z0 = rear + length * static_cast<float>(cell), z1 = z0 + length;
        float halfWidth = INFINITY, top = INFINITY;
        for (int i = 0; i <= kSamples; ++i) {
            float z = z0 + (z1 - z0) * static_cast<float>(i) / kSamples;
            top = std::min(top, surface.BeltHeight(z) - kRoomUnderBelt);
            for (int j = 0; j <= kSamples; ++j)
                halfWidth =
                    std::min(halfWidth, std::abs(surface.Point(z, surface.SideS(static_cast<float>(j) / kSamples)).x));
        }
        // A panel across the cabin (the front of a car with no nose to speak of) ends the box short of it; one at
        // the side narrows it.
        const float side = halfWidth;
        auto eachPanelVertexIn = [&](auto&& visit) {
            for (const CarPart& part : geometry.parts)
                if (part.net.NodeCount() > 0)
                    for (const Vec3& local : part.mesh->positions) {
                        const Vec3 point = local + part.origin;
                        if (point.z >= z0 && point.z <= z1 && point.y >= floor && point.y <= top) visit(point);
                    }
        };
        const float middle = (z0 + z1) / 2;
        float from = z0, to = z1;
        eachPanelVertexIn([&](Vec3 point) {
            if (std::abs(point.x) >= side / 2) return;
            if (point.z > middle)
                to = std::min(to, point.z - kRoomInset);
            else
                from = std::max(from, point.z + kRoomInset);
        });
        z0 = from;
        z1 = to;
        eachPanelVertexIn([&](Vec3 point) { halfWidth = std::min(halfWidth, std::abs(point.x)); });
        halfWidth -= kRoomInset;
        if (!(halfWidth > 0) || !(top > floor) || !(z1 - z0 > kRoomGap)) continue;
        boxes.Box({2 * halfWidth, top - floor, z1 - z0 - kRoomGap}, 0, {.at = {0, (top + floor) / 2, (z0 + z1) / 2}});
    }
    boxes.Done();
    return room;
}

/// Seats, dashboard and pedals; the steering wheel apart, so that it can turn. The driver is a figure of its own.
void MakeInterior(const CarDescription& car, const BodySurface& surface, const PanelLayout& l, CarGeometry& geometry) {
    const CarCabin places = CabinOf(car);
    float floor = places.floor;
    float seatX = car.width * 0.21f;
    float frontSeat = l.pillarB + 0.1f;
    CarPart& interior = RigidPart(geometry, "interiorHolder", {0, floor, 0});
    MeshBuilder cabin(*interior.mesh, SurfaceCount);
    cabin.Slot(TrimSurface);
    // Each seat stands as tall as the shell over its back and head rest allows, lest it show through the rear or a
    // side window: the share of its height above the cushion that it keeps.
    std::vector<std::pair<size_t, float>> seatShares;
    auto seat = [&](float x, float z, float width) {
        size_t first = interior.mesh->positions.size();
        cabin.Box({width, 0.12f, 0.5f}, 0.04f, {.at = {x, 0.16f, z}});
        cabin.Box({width, 0.62f, 0.12f}, 0.04f, {.at = {x, 0.5f, z - 0.26f}, .euler = {-14, 0, 0}});
        cabin.Box({width * 0.5f, 0.16f, 0.1f}, 0.04f, {.at = {x, 0.88f, z - 0.36f}, .euler = {-14, 0, 0}});
        // The cabin's room scales the whole interior below, so the room over the seat is taken in its own units.
        float head = RoomUnderTop(surface, floor, {x - width * 0.25f, x + width * 0.25f},
                                  {z - kHeadRestBack, z - kHeadRestFront}) /
                     places.seatScale;
        float back = RoomUnderTop(surface, floor, {x - width * 0.5f, x + width * 0.5f},
                                  {z - kSeatBackBack, z - kSeatBackFront}) /
                     places.seatScale;
        float above = std::min((head - kCushionTop) / (kSeatedHeight - kCushionTop),
                               (back - kCushionTop) / (kSeatBackHeight - kCushionTop));
        seatShares.push_back({first, std::clamp(above, kShortestBack, 1.0f)});
    };
    seat(-seatX, frontSeat, 0.48f);
    seat(seatX, frontSeat, 0.48f);
    if (car.doors >= 4) seat(0, l.rearDoor + 0.32f, car.width * 0.72f);
    // A seat short of room keeps its cushion where the driver sits and leans a shorter back above it.
    size_t seatsEnd = interior.mesh->positions.size();
    for (size_t i = 0; i < seatShares.size(); ++i) {
        size_t end = i + 1 < seatShares.size() ? seatShares[i + 1].first : seatsEnd;
        for (size_t v = seatShares[i].first; v < end; ++v) {
            float& y = interior.mesh->positions[v].y;
            if (y > kCushionTop) y = kCushionTop + (y - kCushionTop) * seatShares[i].second;
        }
    }
    float dashZ = car.windscreenBase - 0.3f;
    cabin.Box({car.width - 0.3f, 0.22f, 0.36f}, 0.06f, {.at = {0, car.beltHeight - floor - 0.08f, dashZ}});
    cabin.Box({0.26f, 0.34f, 0.5f}, 0.05f, {.at = {0, 0.2f, dashZ - 0.5f}});  // centre console
    cabin.Done();
    float room = places.seatScale;
    if (room < 1) {
        for (Vec3& point : interior.mesh->positions) point.y *= room;
        interior.mesh->MarkChanged();
    }
    // Each pedal hangs from a pivot above its pad, so that it swings forward as it is pressed.
    for (const auto& [name, x] :
         {std::pair{PedalNames()[1], -seatX - 0.08f}, std::pair{PedalNames()[2], -seatX + 0.08f},
          std::pair{PedalNames()[0], -seatX + 0.2f}}) {
        Vec3 pad{x, floor + kPedalPadHeight * room, dashZ + 0.05f};
        CarPart& pedal = RigidPart(geometry, name, pad + Vec3(0, kPedalArm, kPedalArmLean));
        MeshBuilder(*pedal.mesh, SurfaceCount)
            .Slot(TrimSurface)
            .Box({0.015f, kPedalArm, 0.015f}, 0.004f, {.at = {0, -kPedalArm / 2, -kPedalArmLean / 2}})
            .Box({0.06f, 0.1f, 0.02f}, 0.005f, {.at = {0, -kPedalArm, -kPedalArmLean}, .euler = {-30, 0, 0}})
            .Done();
    }

    geometry.cabinRoom = MakeCabinRoom(car, surface, l, floor, geometry);

    CarPart& wheel = RigidPart(geometry, "steeringWheel", places.steeringWheel);
    MeshBuilder(*wheel.mesh, SurfaceCount)
        .Slot(TrimSurface)
        .Ring(places.steeringRadius, 0.018f, 32, 8, {.euler = {places.steeringTilt, 0, 0}})
        .Cylinder(0.04f, 0.05f, 12, {.euler = {places.steeringTilt + 90, 0, 0}})
        .Box({0.3f, 0.02f, 0.04f}, 0.008f, {.euler = {places.steeringTilt, 0, 0}})
        .Done();
}

/// The engine block and radiator under the hood, the floor, the tank and the axles beneath.
void MakeRunningGear(const CarDescription& car, const BodySurface& surface, const PanelLayout& l,
                     CarGeometry& geometry) {
    float bay = (car.windscreenBase + l.nose) / 2;
    // A low nose gets a smaller engine and radiator, so that neither shows through the hood.
    float bayHeight = (car.hoodHeight + car.noseHeight) / 2 - car.sillHeight - kBayClearance;
    float e = std::min(1.0f, bayHeight / kEngineHeight);
    CarPart& engine = RigidPart(geometry, "Engine", {0, car.sillHeight + 0.17f * e, bay});
    MeshBuilder(*engine.mesh, SurfaceCount)
        .Slot(TrimSurface)
        .Box(Vec3(0.6f, 0.4f, 0.55f) * e, 0.04f)
        .Box(Vec3(0.5f, 0.06f, 0.48f) * e, 0.02f, {.at = Vec3(0, 0.22f, 0) * e})
        .Done();
    size_t cap = engine.mesh->positions.size();
    MeshBuilder(*engine.mesh, SurfaceCount)
        .Slot(PaintSurface)
        .Cylinder(0.06f, 0.08f, 16, {.at = Vec3(0.18f, 0.26f, 0.12f) * e})
        .Done();
    PinToGlassUv(*engine.mesh, cap, car, surface);
    float radiatorHeight =
        std::clamp(car.noseHeight - car.sillHeight - kBayClearance, kSmallestRadiator, kRadiatorHeight);
    CarPart& radiator =
        RigidPart(geometry, "Radiator", {0, car.sillHeight + kBayClearance + radiatorHeight / 2, l.nose - 0.26f});
    MeshBuilder(*radiator.mesh, SurfaceCount)
        .Slot(TrimSurface)
        .Box({car.width - 0.5f, radiatorHeight, 0.05f}, 0.01f)
        .Done();

    CarPart& floor = RigidPart(geometry, "floor", {0, car.sillHeight - 0.04f, 0});
    MeshBuilder under(*floor.mesh, SurfaceCount);
    under.Slot(TrimSurface)
        .Box({car.width - 0.16f, 0.03f, car.windscreenBase - l.tail - 0.45f}, 0.01f,
             {.at = {0, 0, (car.windscreenBase + l.tail + 0.35f) / 2}});
    for (bool front : {true, false})
        if (!SolidAxle(car, front))
            under.Cylinder(kAxleRadius, car.track - kAxleShortOfWheels, 12,
                           {.at = {0, car.wheelRadius - floor.origin.y, front ? car.FrontAxle() : car.RearAxle()},
                            .euler = {0, 0, 90}});
    under.Done();
    // A solid axle is a part of its own, at the wheels' height, so that it can tilt as one wheel rides up.
    for (bool front : {true, false}) {
        if (!SolidAxle(car, front)) continue;
        CarPart& beam =
            RigidPart(geometry, AxleBeamName(front), {0, car.wheelRadius, front ? car.FrontAxle() : car.RearAxle()});
        MeshBuilder(*beam.mesh, SurfaceCount)
            .Slot(TrimSurface)
            .Cylinder(kBeamRadius, car.track - kAxleShortOfWheels, 16, {.euler = {0, 0, 90}})
            .Box(kDifferential, 0.06f)
            .Done();
    }
    CarPart& tank = RigidPart(geometry, "gasTank", {0, car.sillHeight - 0.02f, car.RearAxle() + 0.45f});
    MeshBuilder(*tank.mesh, SurfaceCount).Slot(TrimSurface).Box({0.8f, 0.2f, 0.45f}, 0.05f).Done();
    (void)surface;
}

/// Lamps, grille, mirrors and plates, on the panels that carry them.
void MakeDetails(const CarDescription& car, const BodySurface& surface, const PanelLayout& l, CarGeometry& geometry) {
    auto part = [&](const std::string& name) -> CarPart& {
        for (CarPart& p : geometry.parts)
            if (p.name == name) return p;
        return geometry.parts.front();
    };
    CarPart& front = part("frontBumper");
    CarPart& back = part("backBumper");
    float lampY = surface.BeltHeight(l.nose) - 0.02f;
    for (float side : {-1.0f, 1.0f}) {
        // The lamps sit in the nose and the tail, so they go back with the bumpers' nodes in a crash.
        Vec3 head(side * (surface.HalfWidth(l.nose) - 0.2f), lampY, l.nose + 0.05f);
        if (!car.popUpLamps)
            MeshBuilder(*front.mesh, SurfaceCount)
                .Slot(LampSurface)
                .Box({0.3f, 0.09f, 0.1f}, 0.03f, {.at = head - front.origin, .euler = {0, side * -8, 0}})
                .Done();
        Vec3 tailLamp(side * (surface.HalfWidth(l.tail) - 0.18f), surface.BeltHeight(l.tail) - 0.02f, l.tail - 0.05f);
        MeshBuilder(*back.mesh, SurfaceCount)
            .Slot(TailLampSurface)
            .Box({0.34f, 0.1f, 0.08f}, 0.03f, {.at = tailLamp - back.origin, .euler = {0, side * 8, 0}})
            .Done();
        // Mirrors on the front doors, just behind the A-pillar.
        CarPart& door = part(side < 0 ? "door_FL" : "door_FR");
        Vec3 mirror(side * (surface.HalfWidth(l.frontDoor) + 0.08f), car.beltHeight + 0.04f, l.frontDoor - 0.12f);
        size_t mirrorFirst = door.mesh->positions.size();
        MeshBuilder(*door.mesh, SurfaceCount)
            .Slot(PaintSurface)
            .Box({0.16f, 0.1f, 0.08f}, 0.03f, {.at = mirror - door.origin})
            .Slot(TrimSurface)
            .Box({0.1f, 0.025f, 0.03f}, 0.008f, {.at = mirror - door.origin + Vec3(-side * 0.08f, -0.03f, 0)})
            .Done();
        PinToGlassUv(*door.mesh, mirrorFirst, car, surface);
    }
    float grilleY = surface.BottomHeight(l.nose) + 0.27f;
    // Each plate is a dark mount with the plate's face just proud of it, where the plate's text is drawn.
    Vec3 frontPlate(0, grilleY - 0.16f, l.nose + 0.08f);
    Vec3 backPlate(0, surface.BottomHeight(l.tail) + 0.22f, l.tail - 0.08f);
    Vec3 proud(0, 0, kPlateMount.z / 2 + kPlateProud);
    MeshBuilder(*front.mesh, SurfaceCount)
        .Slot(TrimSurface)
        .Box({car.width * 0.46f, 0.14f, 0.04f}, 0.02f, {.at = Vec3(0, grilleY, l.nose + 0.075f) - front.origin})
        .Box(kPlateMount, 0.01f, {.at = frontPlate - front.origin})
        .Slot(PlateSurface)
        .Card(kPlateFace, {.at = frontPlate + proud - front.origin})
        .Done();
    MeshBuilder(*back.mesh, SurfaceCount)
        .Slot(TrimSurface)
        .Box(kPlateMount, 0.01f, {.at = backPlate - back.origin})
        .Slot(PlateSurface)
        .Card(kPlateFace, {.at = backPlate - proud - back.origin, .euler = {0, 180, 0}})
        .Done();
    // Made last: new parts move the list, and the references above with it.
    if (car.siren) {
        // A light bar across the roof; its two lamps are parts of their own, so that they can flash.
        float roofZ = (car.roofFront + car.roofRear) / 2;
        CarPart& bar = RigidPart(geometry, "siren bar", {0, surface.TopHeight(roofZ) + 0.01f, roofZ});
        MeshBuilder(*bar.mesh, SurfaceCount).Slot(TrimSurface).Box({kSirenBarLength, 0.06f, 0.24f}, 0.02f).Done();
        for (float side : {-1.0f, 1.0f}) {
            CarPart& lamp = RigidPart(geometry, side < 0 ? "siren lamp L" : "siren lamp R",
                                      bar.origin + Vec3(side * kSirenBarLength / 4, 0.06f, 0));
            MeshBuilder(*lamp.mesh, SurfaceCount)
                .Slot(side < 0 ? TailLampSurface : LampSurface)
                .Box({kSirenBarLength * 0.42f, 0.07f, 0.18f}, 0.02f)
                .Done();
        }
    }
    if (car.popUpLamps) {
        // Pods that lie flush in the hood, hinged at their rear edge, and show their lamp when they rise.
        float z = l.nose - kPopUpSetBack;
        for (float side : {-1.0f, 1.0f}) {
            float x = side * (surface.HalfWidth(z) - kPopUpInset);
            CarPart& pod = RigidPart(geometry, side < 0 ? "popup lamp L" : "popup lamp R",
                                     {x, surface.TopHeight(z) - 0.01f, z - kPopUpLength / 2});
            MeshBuilder(*pod.mesh, SurfaceCount)
                .Slot(PaintSurface)
                .Box({kPopUpWidth, 0.05f, kPopUpLength}, 0.015f, {.at = {0, 0, kPopUpLength / 2}})
                .Slot(LampSurface)
                .Box({kPopUpWidth - 0.04f, 0.07f, 0.02f}, 0.01f, {.at = {0, -0.02f, kPopUpLength}})
                .Done();
            PinToGlassUv(*pod.mesh, 0, car, surface);
        }
    }
}

}  // namespace content
