/*
 * Turns a body style into the outline of a typical car, then stretches such an outline to a
 * particular car's size. A row of proportions is copied into a description, ShapeOf adds layout
 * such as an open bed or a third axle, and StyleOutline sets crown and side bulge last. FitOutline
 * takes that outline and a second description that started from it, compares them field by field
 * and rescales only what still matches. It therefore needs the unaltered outline of the same
 * style. No state is kept between calls.
 */
#include "content/cars/car_style.h"

#include <cmath>

#include "engine/core/enum_names.h"

namespace content {

namespace {

/// The proportions of one style: metres, z measured from midway between the axles, nose to +z.
struct Proportions {
    // The rows below fill these fields by position, so their order must match the table's columns.
    // Nearly all are floats, and two swapped columns would still compile.
    float length, width, height, wheelbase, track, wheelRadius, tyreWidth, frontOverhang;
    float sill, hood, nose, deck, tail, belt;
    float windscreenBase, roofFront, roofRear, rearWindowBase, tumblehome, bPillar;
    int doors;
    std::optional<float> rearDoorEnd;
};

// Starts from a default description, so whatever the table lacks (crown, side bulge, axles, tandem
// spacing) keeps its default. A field added to Proportions has no effect until it is copied here
// too.
CarDescription Apply(BodyStyle style, const Proportions& p) {
    CarDescription car;
    car.style = style;
    car.length = p.length;
    car.width = p.width;
    car.height = p.height;
    car.wheelbase = p.wheelbase;
    car.track = p.track;
    car.wheelRadius = p.wheelRadius;
    car.tyreWidth = p.tyreWidth;
    car.frontOverhang = p.frontOverhang;
    car.sillHeight = p.sill;
    car.hoodHeight = p.hood;
    car.noseHeight = p.nose;
    car.deckHeight = p.deck;
    car.tailHeight = p.tail;
    car.beltHeight = p.belt;
    car.windscreenBase = p.windscreenBase;
    car.roofFront = p.roofFront;
    car.roofRear = p.roofRear;
    car.rearWindowBase = p.rearWindowBase;
    car.tumblehome = p.tumblehome;
    car.bPillar = p.bPillar;
    car.doors = p.doors;
    car.rearDoorEnd = p.rearDoorEnd;
    return car;
}

// clang-format off
//                                      length width height  base track  wheel  tyre  front   sill  hood  nose  deck  tail  belt   wind  roofF  roofR  rearW tumble pillar doors rearDoorEnd
constexpr Proportions kCityCar       = {3.60f, 1.66f, 1.52f, 2.40f, 1.44f, 0.29f, 0.175f, 0.62f, 0.30f, 0.92f, 0.74f, 0.98f, 0.92f, 0.96f, 1.12f, 0.35f, -1.18f, -1.53f, 0.14f, -0.30f, 2, -0.30f};
constexpr Proportions kHatchback     = {4.15f, 1.76f, 1.46f, 2.62f, 1.52f, 0.31f, 0.205f, 0.84f, 0.30f, 0.93f, 0.76f, 1.00f, 0.96f, 0.97f, 1.10f, 0.25f, -1.45f, -1.74f, 0.15f, -0.25f, 4, -0.90f};
constexpr Proportions kEstate        = {4.75f, 1.80f, 1.48f, 2.75f, 1.54f, 0.32f, 0.215f, 0.92f, 0.30f, 0.95f, 0.78f, 1.05f, 1.00f, 0.98f, 1.05f, 0.22f, -2.00f, -2.17f, 0.14f, -0.28f, 4, -0.95f};
constexpr Proportions kCoupe         = {4.50f, 1.82f, 1.34f, 2.65f, 1.56f, 0.33f, 0.235f, 0.90f, 0.28f, 0.93f, 0.74f, 0.98f, 0.92f, 0.93f, 0.95f, 0.02f, -0.85f, -1.62f, 0.17f, -0.45f, 2, -0.45f};
constexpr Proportions kMuscleCar     = {4.85f, 1.92f, 1.36f, 2.85f, 1.60f, 0.34f, 0.255f, 1.00f, 0.30f, 1.00f, 0.92f, 1.02f, 1.00f, 0.99f, 0.72f, -0.12f, -0.95f, -1.50f, 0.16f, -0.62f, 2, -0.62f};
constexpr Proportions kSupercar      = {4.50f, 1.98f, 1.14f, 2.65f, 1.66f, 0.33f, 0.275f, 1.00f, 0.22f, 0.87f, 0.60f, 0.92f, 0.90f, 0.80f, 1.10f, 0.15f, -0.45f, -0.95f, 0.22f, -0.30f, 2, -0.30f};
constexpr Proportions kClassic       = {4.30f, 1.68f, 1.50f, 2.50f, 1.36f, 0.31f, 0.165f, 0.85f, 0.32f, 0.92f, 0.82f, 0.95f, 0.90f, 0.92f, 0.95f, 0.50f, -0.80f, -1.15f, 0.22f, -0.20f, 2, -0.20f};
constexpr Proportions kSuv           = {4.70f, 1.90f, 1.74f, 2.80f, 1.62f, 0.38f, 0.245f, 0.92f, 0.46f, 1.15f, 1.00f, 1.22f, 1.15f, 1.18f, 1.15f, 0.35f, -1.95f, -2.10f, 0.12f, -0.20f, 4, -0.92f};
constexpr Proportions kOffRoader     = {4.30f, 1.86f, 1.88f, 2.60f, 1.56f, 0.42f, 0.280f, 0.78f, 0.55f, 1.22f, 1.15f, 1.35f, 1.30f, 1.28f, 1.00f, 0.72f, -1.85f, -1.96f, 0.08f, -0.40f, 2, -0.40f};
// The one row without a rear door end; FitOutline tests for a value before scaling it.
constexpr Proportions kPickUp        = {5.30f, 1.90f, 1.80f, 3.20f, 1.64f, 0.38f, 0.255f, 0.95f, 0.48f, 1.20f, 1.08f, 1.20f, 1.18f, 1.20f, 1.35f, 0.62f, -0.45f, -0.62f, 0.12f, 0.20f, 4, std::nullopt};
constexpr Proportions kVan           = {4.90f, 1.95f, 1.98f, 3.00f, 1.68f, 0.34f, 0.215f, 0.75f, 0.42f, 1.05f, 0.95f, 1.22f, 1.15f, 1.15f, 1.55f, 0.95f, -2.30f, -2.41f, 0.10f, 0.55f, 4, -0.60f};
constexpr Proportions kSixWheelTruck = {6.40f, 2.05f, 2.15f, 3.40f, 1.78f, 0.48f, 0.320f, 1.00f, 0.62f, 1.45f, 1.30f, 1.45f, 1.42f, 1.45f, 1.65f, 1.05f, 0.20f, 0.05f, 0.10f, 0.45f, 2, 0.45f};
// clang-format on

/// The style's proportions and layout, before the finish of its surfaces.
CarDescription ShapeOf(BodyStyle style) {
    switch (style) {
        case BodyStyle::CityCar:
            return Apply(style, kCityCar);
        case BodyStyle::Hatchback:
            return Apply(style, kHatchback);
        case BodyStyle::Saloon:
            // The saloon has no row: it is the default description itself, so changing a default
            // there reshapes the saloon, and also other styles wherever their row is silent.
            return CarDescription{};
        case BodyStyle::Estate:
            return Apply(style, kEstate);
        case BodyStyle::Coupe:
            return Apply(style, kCoupe);
        case BodyStyle::MuscleCar:
            return Apply(style, kMuscleCar);
        case BodyStyle::Supercar:
            return Apply(style, kSupercar);
        case BodyStyle::Classic:
            return Apply(style, kClassic);
        case BodyStyle::Suv:
            return Apply(style, kSuv);
        case BodyStyle::OffRoader:
            return Apply(style, kOffRoader);
        case BodyStyle::PickUp: {
            CarDescription car = Apply(style, kPickUp);
            car.openBed = true;
            return car;
        }
        case BodyStyle::Van:
            return Apply(style, kVan);
        case BodyStyle::SixWheelTruck: {
            CarDescription car = Apply(style, kSixWheelTruck);
            car.openBed = true;
            car.axles = 3;
            return car;
        }
    }
    // Reached only by a value that is none of the styles above, which then gets the saloon's
    // shape.
    return CarDescription{};
}

// FitOutline also holds ratios against this. For a 4.5 m style, a length within about 0.45 mm
// counts as unchanged.
constexpr float kLengthTolerance = 1e-4f;  ///< metres within which a record's figure counts as the style's own

}  // namespace

CarDescription StyleOutline(BodyStyle style) {
    CarDescription car = ShapeOf(style);
    switch (style) {
        case BodyStyle::Classic:
            car.crown = 0.6f;
            car.sideBulge = 0.05f;
            break;
        case BodyStyle::MuscleCar:
            car.crown = 1.3f;
            break;
        case BodyStyle::Supercar:
            car.sideBulge = 0.035f;
            break;
        case BodyStyle::Suv:
            car.crown = 1.2f;
            break;
        case BodyStyle::OffRoader:
        case BodyStyle::Van:
        case BodyStyle::SixWheelTruck:
            car.crown = 1.7f;
            car.sideBulge = 0.006f;
            break;
        case BodyStyle::PickUp:
            car.crown = 1.4f;
            break;
        // The remaining styles keep the default crown and side bulge.
        default:
            break;
    }
    return car;
}

// Call it once the car's own figures are set; the style's length, width and height must not be
// zero, as they are divisors. A figure set to exactly the style's value can't be told from one
// left alone, so it is scaled too. A second call changes nothing, since results are computed from
// the style and not from the car.
void FitOutline(const CarDescription& style, CarDescription& car) {
    auto untouched = [](float a, float b) { return std::fabs(a - b) < kLengthTolerance; };
    // Along the car: every place scales with the length about the axles' midpoint.
    float along = car.length / style.length;
    // An estate lengthened from 4.75 m to 4.9875 m gives 1.05: its wheelbase goes from 2.75 to
    // 2.8875 and its roof's rear from -2.00 to -2.10, further back because z is negative there.
    // Wheel radius and tyre width stay as they are.
    if (!untouched(along, 1)) {
        for (auto field : {&CarDescription::wheelbase, &CarDescription::frontOverhang, &CarDescription::windscreenBase,
                           &CarDescription::roofFront, &CarDescription::roofRear, &CarDescription::rearWindowBase,
                           &CarDescription::bPillar, &CarDescription::tandemSpacing})
            if (untouched(car.*field, style.*field)) car.*field = style.*field * along;
        if (car.rearDoorEnd && style.rearDoorEnd && untouched(*car.rearDoorEnd, *style.rearDoorEnd))
            car.rearDoorEnd = *style.rearDoorEnd * along;
    }
    // Up the car: the lines above the sill scale with the height.
    float up = car.height / style.height;
    // The sill is left out, so extra height goes into the body and not under it. An SUV raised
    // from 1.74 m to 1.914 m (1.1) has its belt line move from 1.18 to 1.298 while the sill stays
    // at 0.46.
    if (!untouched(up, 1)) {
        for (auto field : {&CarDescription::hoodHeight, &CarDescription::noseHeight, &CarDescription::deckHeight,
                           &CarDescription::tailHeight, &CarDescription::beltHeight})
            if (untouched(car.*field, style.*field)) car.*field = style.*field * up;
    }
    // Across: the track follows the width.
    float across = car.width / style.width;
    // A coupe widened from 1.82 m to 1.911 m (1.05) gets a track of 1.638 instead of 1.56, unless
    // it has its own.
    if (!untouched(across, 1) && untouched(car.track, style.track)) car.track = style.track * across;
}

// The names come from the enumerators, so renaming one also changes the spelling that records must
// use.
std::string_view StyleName(BodyStyle style) { return engine::EnumName(style); }

std::optional<BodyStyle> StyleNamed(std::string_view name) { return engine::EnumFromName<BodyStyle>(name); }

}  // namespace content
