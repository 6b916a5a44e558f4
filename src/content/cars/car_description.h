#pragma once

#include <optional>
#include <string>

#include "engine/math/vector.h"
#include "engine/storage/record.h"

namespace content {

enum class BodyStyle {
    CityCar,
    Hatchback,
    Saloon,
    Estate,
    Coupe,
    MuscleCar,
    Supercar,
    Classic,
    Suv,
    OffRoader,
    PickUp,
    Van,
    SixWheelTruck
};

/// What makes one car: its outline, colours and trim. The generator turns it into the driving car, the display car
/// and its picture. Metres; the car's origin is on the ground, midway between the axles; the nose points to +z.
struct CarDescription {
    int id = 24;
    std::string name = "Meridian";
    BodyStyle style = BodyStyle::Saloon;

    float length = 4.6f;   ///< bumper to bumper
    float width = 1.8f;    ///< body, without mirrors
    float height = 1.45f;  ///< ground to roof
    float wheelbase = 2.7f;
    float track = 1.54f;        ///< wheel centre to wheel centre across
    float wheelRadius = 0.32f;  ///< tyre outer radius
    float tyreWidth = 0.215f;
    float frontOverhang = 0.92f;  ///< front axle to nose
    float sillHeight = 0.30f;     ///< ground to the bottom edge of the doors

    float hoodHeight = 0.95f;       ///< at the windscreen base
    float noseHeight = 0.78f;       ///< top of the nose
    float deckHeight = 1.02f;       ///< boot lid
    float tailHeight = 0.95f;       ///< top of the tail
    float beltHeight = 0.98f;       ///< window sill
    float windscreenBase = 1.05f;   ///< z of the windscreen's lower edge
    float roofFront = 0.22f;        ///< z where the windscreen meets the roof
    float roofRear = -0.78f;        ///< z where the roof meets the rear window
    float rearWindowBase = -1.48f;  ///< z of the rear window's lower edge (the deck's front)
    float tumblehome = 0.16f;       ///< how much narrower the roof is than the body, each side
    float bPillar = -0.28f;         ///< z of the pillar between the doors
    float crown = 1;                ///< how square the top's cross-section is: below 1 rounder, above 1 boxier
    float sideBulge = 0.018f;       ///< metres the sides swell out at mid height
    int doors = 4;
    /// z where a rear door ends, when it is not the rear window's base and a bit: estates and hatches end it at the
    /// arch
    std::optional<float> rearDoorEnd;
    int axles = 2;                ///< 3: a second rear axle this far behind the first, for the six-wheel truck
    float tandemSpacing = 1.35f;  ///< metres between the two rear axles of a three-axle car
    bool openBed = false;         ///< a pick-up's load bed behind the cab: the deck is a dark liner with side rails

    int rim = 0;  ///< the rim design, of all the wheel sets' rims in order

    bool siren = false;          ///< a light bar on the roof, for the police car
    bool popUpLamps = false;     ///< head lamps that fold into the nose when off
    bool activeSpoiler = false;  ///< a rear wing that rises with speed
    bool softTyres = false;      ///< tyres that flatten under the car's weight and when punctured, where it is driven

    engine::Vec3 paint{0.42f, 0.02f, 0.015f};  ///< main colour, linear
    engine::Vec3 paint2{0.05f, 0.05f, 0.06f};  ///< second colour (trim, stripes), linear
    float finish = 0.85f;                      ///< 0 matte .. 1 deep gloss
    std::string plate = "CR 24";

    void Fields(engine::Record& r) {
        r("id", id);
        r("name", name);
        r("style", style);
        r("length", length);
        r("width", width);
        r("height", height);
        r("wheelbase", wheelbase);
        r("track", track);
        r("wheelRadius", wheelRadius);
        r("tyreWidth", tyreWidth);
        r("frontOverhang", frontOverhang);
        r("sillHeight", sillHeight);
        r("hoodHeight", hoodHeight);
        r("noseHeight", noseHeight);
        r("deckHeight", deckHeight);
        r("tailHeight", tailHeight);
        r("beltHeight", beltHeight);
        r("windscreenBase", windscreenBase);
        r("roofFront", roofFront);
        r("roofRear", roofRear);
        r("rearWindowBase", rearWindowBase);
        r("tumblehome", tumblehome);
        r("bPillar", bPillar);
        r("crown", crown);
        r("sideBulge", sideBulge);
        r("doors", doors);
        r("rearDoorEnd", rearDoorEnd);
        r("axles", axles);
        r("tandemSpacing", tandemSpacing);
        r("openBed", openBed);
        r("rim", rim);
        r("siren", siren);
        r("popUpLamps", popUpLamps);
        r("activeSpoiler", activeSpoiler);
        r("softTyres", softTyres);
        r("paint", paint);
        r("paint2", paint2);
        r("finish", finish);
        r("plate", plate);
    }

    float FrontAxle() const { return wheelbase / 2; }
    float RearAxle() const { return -wheelbase / 2; }
    /// The second rear axle of a three-axle car; the rear axle itself on any other.
    float TandemAxle() const { return axles >= 3 ? RearAxle() - tandemSpacing : RearAxle(); }
    float Nose() const { return FrontAxle() + frontOverhang; }
    float Tail() const { return Nose() - length; }
};

}  // namespace content
