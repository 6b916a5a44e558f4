#pragma once

#include <array>

// The parts of a car that do not deform, placed along the lines its panels follow: the cabin's insides, the running
// gear and the details on the skin. The car generator's own steps; GenerateCarGeometry calls them.

#include "content/cars/body_surface.h"
#include "content/cars/car_geometry.h"

namespace content {

/// Where the panels' edges run: along the car in metres of z, around its section in the surface's s.
struct PanelLayout {
    float tail, nose, rearBumper, frontBumper, rearDoor, pillarB, frontDoor;
    float bumperTop, belt, shoulder, glassBottom, glassTop, roofEdge;
};

/// Seats, dashboard and pedals; the steering wheel apart, so that it can turn. The driver is a figure of its own.
void MakeInterior(const CarDescription& car, const BodySurface& surface, const PanelLayout& l, CarGeometry& geometry);
/// The engine block and radiator under the hood, the floor, the tank and the axles beneath.
void MakeRunningGear(const CarDescription& car, const BodySurface& surface, const PanelLayout& l,
                     CarGeometry& geometry);
/// The name of the part that is a solid axle's beam, for the front or the rear axle; a car with independent wheels
/// there has none.
const char* AxleBeamName(bool front);
/// The cabin's pedals, each a part of its own: throttle, brake, clutch.
const std::array<const char*, 3>& PedalNames();
/// Lamps, grille, mirrors and plates, on the panels that carry them.
void MakeDetails(const CarDescription& car, const BodySurface& surface, const PanelLayout& l, CarGeometry& geometry);

}  // namespace content
