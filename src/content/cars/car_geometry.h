#pragma once

// Everything the parametric generator makes of a car description, before it becomes objects: the panels with their
// meshes and node nets, and the wheels. Positions are local to each part's origin, in metres, nose to +z.

#include <memory>
#include <string>
#include <vector>

#include "content/cars/car_description.h"
#include "engine/render/mesh.h"
#include "game/softbody/net/net_authoring.h"

namespace content {

/// Sub-mesh slots every car mesh uses, so that one material list serves all panels.
enum CarSurface : int {
    PaintSurface = 0,
    GlassSurface = 1,
    TrimSurface = 2,
    LampSurface = 3,
    TailLampSurface = 4,
    PlateSurface = 5,  ///< the number plates' faces, which show the plate's text
    SurfaceCount = 6
};

struct CarPart {
    std::string name;        ///< as the anatomy names it: "body", "hood", "door_FL", "glass", ...
    engine::Vec3 origin{0};  ///< in the car's frame; hinged parts sit on their hinge line
    std::shared_ptr<engine::Mesh> mesh;
    AuthoredNet net;  ///< node positions local to the part (empty for rigid parts)
};

struct CarWheel {
    std::string name;        ///< "FL", "FR", "RL", "RR"
    engine::Vec3 centre{0};  ///< in the car's frame, at rest
    bool left = true;
};

struct CarGeometry {
    std::vector<CarPart> parts;
    std::vector<CarWheel> wheels;
    /// The second rear axle's wheels of a three-axle car: drawn on the body, they carry no suspension of their own.
    std::vector<CarWheel> tandemWheels;
    /// Points on the outer skin, coarse, in the car's frame: the body's hull and penetration volume are made of them.
    std::vector<engine::Vec3> hullPoints;
    /// The room in the cabin that no panel comes into, as boxes a little apart in the car's frame: from the floor to
    /// the waist, inside the doors, from the front door's front edge back to the rearmost seat. Drawn nowhere.
    std::shared_ptr<engine::Mesh> cabinRoom;
    /// One wheel's meshes, centred on its axle, axle along x, outer face to +x (mirrored for the right side).
    std::shared_ptr<engine::Mesh> tyre, rim, cap, disc, calliper;

    const CarPart* Find(const std::string& name) const;
    int TriangleCount() const;
};

/// Where the people sit and what they hold, in the car's frame: the interior is built around it and the driver
/// figure fits it.
struct CarCabin {
    float floor = 0;             ///< height of the cabin floor
    engine::Vec3 driverSeat{0};  ///< the top of the driver's seat cushion, at its middle
    engine::Vec3 passengerSeat{0};
    engine::Vec3 steeringWheel{0};  ///< the wheel's centre
    float steeringTilt = -65;       ///< degrees about x: the rim's plane leans back towards the driver
    float steeringRadius = 0.18f;   ///< metres, to the middle of the rim
    engine::Vec3 pedals{0};         ///< the middle of the pedal row, on their faces
    float seatScale = 1;            ///< a low car's seats sit lower: their heights are scaled by this
};
CarCabin CabinOf(const CarDescription& car);

/// Builds the panels, nets and wheels of a car. Deterministic: the same description gives the same geometry.
CarGeometry GenerateCarGeometry(const CarDescription& car);

}  // namespace content
