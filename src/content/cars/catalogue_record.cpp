/*
 * Takes one car of the catalogue from its written form to a complete description in three steps.
 * Reading first lays down the outline and sheet of the named style, then puts the record's own
 * values over them. Checking leaves the record untouched and gathers complaints in one shared
 * list, which the costlier checks also consult: they run only while it is empty. Completing turns
 * names into enum values and indices, fits the outline, and finishes the sheet last, because that
 * step takes the fitted body.
 */
#include "content/cars/catalogue_record.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/cars/body_surface.h"
#include "content/cars/car_sheet.h"
#include "content/cars/car_style.h"
#include "content/cars/wheel_rims.h"
#include "content/sounds/car_sounds.h"
#include "engine/core/enum_names.h"

namespace content {

namespace {

/// The aspiration kinds, keys of the sheets' aspiration names: 2 is supercharged and 3 twin-turbocharged, which the
/// engine sound also knows.
constexpr int kNaturallyAspirated = 0, kTurbocharged = 1, kElectricMotor = 4;

constexpr int kLastDrivetrain = 5;  ///< 6WD
// Equal to kLastDrivetrain only because six-wheel drive is the highest number now; a drivetrain
// added after it moves the last one and leaves this.
constexpr int kSixWheelDrive = 5;
constexpr float kShortest = 2.5f;  ///< metres, bumper to bumper
constexpr float kLongest = 9;
constexpr float kNarrowest = 1.3f;
constexpr float kWidest = 2.6f;
constexpr float kLowest = 1.0f;
constexpr float kTallest = 3.2f;
constexpr float kSmallestWheel = 0.2f;  ///< metres, tyre radius
constexpr float kLargestWheel = 0.7f;
constexpr float kLightest = 400;  ///< kg
constexpr float kHeaviest = 12000;
constexpr float kSpeedTolerance = 1.02f;  ///< a sheet may round its top speed up by this much
constexpr float kArchRoom = 0.08f;        ///< metres of body above a wheel's arch, at least: the arch gap and a lip
constexpr float kShortestDoor = 0.3f;     ///< metres
constexpr float kRoofClearance = 0.22f;   ///< metres between the tail and the rear window's base, at least

// Gives the position in EngineKinds(), or -1 for an unknown name. ProblemsOf reports the -1, while
// Complete turns it into 0.
int EngineIndex(const std::string& kind) {
    const std::vector<std::string>& kinds = EngineKinds();
    auto found = std::find(kinds.begin(), kinds.end(), kind);
    return found == kinds.end() ? -1 : static_cast<int>(found - kinds.begin());
}

// Failed checks don't stop the later ones, so one pass can report several fields. Places along the
// car are z values that grow from the tail towards the nose.
void CheckOutline(const CarDescription& c, std::vector<std::string>& problems) {
    auto need = [&](bool holds, const char* field, const std::string& what) {
        if (!holds) problems.push_back(fmt::format("body.{}: {}", field, what));
    };
    need(c.length >= kShortest && c.length <= kLongest, "length", fmt::format("{} m is no car's length", c.length));
    need(c.width >= kNarrowest && c.width <= kWidest, "width", fmt::format("{} m is no car's width", c.width));
    need(c.height >= kLowest && c.height <= kTallest, "height", fmt::format("{} m is no car's height", c.height));
    need(c.wheelRadius >= kSmallestWheel && c.wheelRadius <= kLargestWheel, "wheelRadius",
         fmt::format("{} m is no tyre's radius", c.wheelRadius));
    // A 4.5 m car on 0.3 m tyres needs a wheelbase over 1 m and under 3.9 m.
    need(c.wheelbase > 1 && c.wheelbase < c.length - 2 * c.wheelRadius, "wheelbase",
         "the wheels must fit between the bumpers");
    need(c.frontOverhang > c.wheelRadius && c.Tail() < c.TandemAxle() - c.wheelRadius, "frontOverhang",
         "both ends must reach past the wheels");
    need(c.track > 0.5f && c.track < c.width, "track", "the wheels must sit under the body");
    need(c.tyreWidth > 0.1f && c.tyreWidth < 0.5f, "tyreWidth", "a tyre is 0.1 to 0.5 m wide");
    need(c.doors == 2 || c.doors == 4, "doors", "a car has 2 or 4 doors");
    need(c.axles == 2 || c.axles == 3, "axles", "a car has 2 or 3 axles");
    need(c.rim >= 0 && c.rim < static_cast<int>(RimDesigns().size()), "rim",
         fmt::format("there are {} rim designs", RimDesigns().size()));
    need(c.sillHeight > c.wheelRadius * 0.5f && c.sillHeight < c.beltHeight, "sillHeight",
         "the sill sits between the axle and the belt");
    // Both bounds are strict: with a sill at 0.3 m and a height of 1.45 m, each of these lines
    // must lie above 0.3 m and below 1.35 m. A belt at or below the sill is reported here as well
    // as under sillHeight.
    for (auto [value, field] : {std::pair{c.hoodHeight, "hoodHeight"}, std::pair{c.noseHeight, "noseHeight"},
                                std::pair{c.deckHeight, "deckHeight"}, std::pair{c.tailHeight, "tailHeight"},
                                std::pair{c.beltHeight, "beltHeight"}})
        need(value > c.sillHeight && value < c.height - 0.1f, field, "a line of the body runs between sill and roof");
    // Along the roof line, tail to nose, every place in order.
    need(c.rearWindowBase > c.Tail() + kRoofClearance, "rearWindowBase", "the rear window starts ahead of the tail");
    need(c.roofRear > c.rearWindowBase, "roofRear", "the roof ends ahead of the rear window's base");
    need(c.roofFront > c.roofRear, "roofFront", "the roof starts ahead of where it ends");
    need(c.windscreenBase > c.roofFront, "windscreenBase", "the windscreen leans back from its base");
    need(c.windscreenBase < c.Nose() - 0.4f, "windscreenBase", "a hood lies between the windscreen and the nose");
    need(c.bPillar > c.rearWindowBase && c.bPillar < c.windscreenBase, "bPillar", "the pillar stands in the cabin");
    // The surface is built only from an outline whose proportions have passed. The list also holds
    // what ProblemsOf found earlier, so even a misspelt brand postpones the arch check until it is
    // corrected.
    if (problems.empty()) {
        const BodySurface surface(c);
        // A 0.33 m tyre needs the belt at 0.74 m or more above each axle: 0.66 m of wheel plus
        // 0.08 m of body.
        for (float axle : {c.FrontAxle(), c.RearAxle(), c.TandemAxle()})
            need(surface.BeltHeight(axle) >= 2 * c.wheelRadius + kArchRoom, "wheelRadius",
                 fmt::format("the wheel at z {:.2f} stands out of the body above its arch", axle));
    }
    // An outline without this value is not checked. With four doors the limit is measured from the
    // pillar, otherwise from the windscreen's base: a two-door car with that base at z 0.9 must
    // end its door behind z 0.6.
    if (c.rearDoorEnd) {
        float front = c.doors >= 4 ? c.bPillar - kShortestDoor : c.windscreenBase - kShortestDoor;
        need(*c.rearDoorEnd > c.rearWindowBase && *c.rearDoorEnd < front, "rearDoorEnd",
             "the last door ends ahead of the rear window and leaves room for its door");
    }
}

// Expects the list CheckOutline has already added to, since the top speed check depends on the
// body as well as the sheet.
void CheckSheet(const CatalogueRecord& record, std::vector<std::string>& problems) {
    const CarData& s = record.sheet;
    auto need = [&](bool holds, const char* field, const std::string& what) {
        if (!holds) problems.push_back(fmt::format("sheet.{}: {}", field, what));
    };
    need(s.weight >= kLightest && s.weight <= kHeaviest, "weight", fmt::format("{} kg is no car's weight", s.weight));
    need(!s.gears.empty(), "gears", "a car needs at least one gear");
    // Ratios must fall strictly from gear to gear: 3.5, 2.1, 1.4 passes, while 3.5, 2.1, 2.1
    // reports gear 3. The test for the first gear comes before the look at the previous one, which
    // would otherwise index before the start.
    for (size_t i = 0; i < s.gears.size(); ++i)
        need(s.gears[i] > 0 && (i == 0 || s.gears[i] < s.gears[i - 1]), "gears",
             fmt::format("gear {} must be positive and taller than the one below", i + 1));
    need(s.finalRatio > 0, "finalRatio", "the final drive must be positive");
    need(s.maxEngineTorque > 0, "maxEngineTorque", "the engine must pull");
    need(s.minEngineRPM >= 0 && s.minEngineRPM < s.maxEngineTorqueAtRPM, "minEngineRPM",
         "idle lies below the torque peak");
    need(s.maxEngineTorqueAtRPM <= s.maxEngineRPM, "maxEngineTorqueAtRPM", "the torque peak lies below the limiter");
    need(s.gearShiftDownRPM < s.gearShiftUpRPM && s.gearShiftUpRPM <= s.maxEngineRPM, "gearShiftUpRPM",
         "shift up below the limiter and above the shift down");
    need(s.drivetrain >= 0 && s.drivetrain <= kLastDrivetrain, "drivetrain", "0 FF, 1 FR, 2 MR, 3 RR, 4 4WD, 5 6WD");
    // Compares two yes-or-no answers, so it fails both ways: six-wheel drive on two axles, and
    // three axles with another drivetrain.
    need((s.drivetrain == kSixWheelDrive) == (record.body.axles == 3), "drivetrain",
         "six-wheel drive goes with three axles");
    need(!s.year.empty(), "year", "every car has a model year");
    if (s.maxSpeed <= 0) {
        need(false, "maxSpeed", "a top speed must be given");
    } else if (problems.empty()) {
        // Reached only with nothing reported so far, so the calculation gets usable gears, torque
        // and dimensions. If the car can reach 200 km/h, a claim of 203 passes and 205 is
        // reported.
        float reachable = ReachableTopSpeed(DriveSettingsOf(s, record.body));
        need(s.maxSpeed <= reachable * kSpeedTolerance, "maxSpeed",
             fmt::format("the car claims {} km/h but its engine and gearing reach {} km/h", s.maxSpeed, reachable));
    }
}

}  // namespace

void CatalogueRecord::Fields(engine::Record& r) {
    r("id", id);
    // Must come before the body and sheet are seeded, which look the style up by this name.
    r("style", style);
    if (r.Reading()) {
        // A record says only how its car differs from the style's.
        std::optional<BodyStyle> named = StyleNamed(style);
        // Replaces whatever the record held before. An unknown style falls back to the saloon so
        // that reading can go on; the name itself is kept, and ProblemsOf reports it.
        body = StyleOutline(named.value_or(BodyStyle::Saloon));
        sheet = StyleSheet(named.value_or(BodyStyle::Saloon));
    }
    r("brand", brand);
    r("country", country);
    r("engine", engine);
    r("turbo", turbo);
    r("reserved", reserved);
    r("body", body);
    r("sheet", sheet);
}

// The order matters: names first, then the outline, then the sheet, all adding to one list.
// Because the arch and top speed checks wait for an empty list, correcting one problem can bring a
// new one to light.
std::vector<std::string> ProblemsOf(const CatalogueRecord& record) {
    std::vector<std::string> problems;
    if (record.id < 0) problems.push_back("id: every car needs an identifier of 0 or more");
    if (!StyleNamed(record.style)) problems.push_back(fmt::format("style: no body style is called '{}'", record.style));
    if (!engine::EnumFromName<CarBrandNames>(record.brand))
        problems.push_back(fmt::format("brand: no brand is called '{}'", record.brand));
    if (!engine::EnumFromName<::CarCountry>(record.country))
        problems.push_back(fmt::format("country: no country is called '{}'", record.country));
    if (EngineIndex(record.engine) < 0)
        problems.push_back(fmt::format("engine: no engine sound is called '{}'", record.engine));
    if (record.body.name.empty()) problems.push_back("body.name: every car has a name");
    CheckOutline(record.body, problems);
    CheckSheet(record, problems);
    return problems;
}

// Does not check the record itself: unknown names fall back quietly, the brand and country to None
// and the engine to index 0, and an unknown style leaves the outline unfitted.
void Complete(CatalogueRecord& record) {
    std::optional<BodyStyle> style = StyleNamed(record.style);
    if (style) {
        record.body.style = *style;
        FitOutline(StyleOutline(*style), record.body);
    }
    record.body.id = record.id;
    CarData& sheet = record.sheet;
    sheet.CarBrand = engine::EnumFromName<CarBrandNames>(record.brand).value_or(CarBrandNames::None);
    sheet.CarCountry = engine::EnumFromName<::CarCountry>(record.country).value_or(::CarCountry::None);
    sheet.engineN = std::max(0, EngineIndex(record.engine));
    sheet.electric = record.engine == "electric";
    // Electric wins over the turbo flag, so an electric car marked turbo still gets 4. This line
    // gives only 0, 1 or 4.
    sheet.aspirationType = sheet.electric ? kElectricMotor : record.turbo ? kTurbocharged : kNaturallyAspirated;
    // Comes last so that it receives the fitted outline and a sheet whose engine and aspiration
    // are already set.
    CompleteSheet(sheet, record.body);
}

}  // namespace content
