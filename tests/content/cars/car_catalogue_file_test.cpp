/*
 * Checks the car catalogue from two sides. The tests on the shipped catalogue go through its
 * records and compare each with what is derived from it: the generated body, the drive settings,
 * the engine sound and the text shown for its motor. The tests on the reader build small JSON
 * catalogues with OneCar, pass them to ReadCatalogue and look at the records and problems that
 * come back. A faulty record must appear among the problems and not among the records, which is
 * why an empty problem list stands for a whole catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_geometry.h"
#include "content/cars/car_sheet.h"
#include "content/cars/car_style.h"
#include "content/sounds/car_sounds.h"
#include "engine/scene/resources.h"
#include "engine/storage/record.h"

using namespace content;

namespace {

// Identifiers run from 0 to kCars - 1, so a car added to the shipped catalogue has to raise this
// number too.
constexpr int kCars = 82;

// Finds a shipped car by identifier, not by its place in the list. Returns null if there is none,
// so callers assert the result before they read through it.
const CatalogueRecord* Record(int id) {
    for (const CatalogueRecord& record : ShippedCatalogue().records)
        if (record.id == id) return &record;
    return nullptr;
}

/// A whole, good record around the given body and sheet fields (JSON members without braces).
std::string OneCar(const std::string& id, const std::string& top, const std::string& body, const std::string& sheet) {
    // The identifier is pasted in as it stands, so a quoted text can be given to test a wrong
    // type. `top` must not be empty, because a comma follows it in any case. The extra sheet
    // fields come after the good values: a field given again stands twice in the object, and the
    // cases below count on the later one.
    return R"({"cars": [{"id": )" + id + R"(, "brand": "KADO", "country": "Japan", )" + top +
           R"(, "body": {"name": "Test")" + (body.empty() ? "" : ", " + body) +
           R"(}, "sheet": {"year": "2020", "weight": 1500, "maxEngineTorque": 250, "maxEngineTorqueAtRPM": 4000,
           "minEngineRPM": 800, "maxEngineRPM": 6500, "gearShiftUpRPM": 6000, "gearShiftDownRPM": 3000,
           "gears": [3.3, 2.0, 1.4, 1.0, 0.8], "finalRatio": 3.9, "maxSpeed": 190)" +
           (sheet.empty() ? "" : ", " + sheet) + "}}]}";
}

}  // namespace

TEST(CarCatalogueFile, TheShippedCatalogueHoldsEveryCarFromZeroTo81WithoutAFault) {
    const CatalogueFile& file = ShippedCatalogue();
    // The message is only evaluated when the check fails, and then there is at least one problem,
    // so front() is never called on an empty list.
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
    ASSERT_EQ(file.records.size(), static_cast<size_t>(kCars));
    std::set<int> ids;
    std::set<BodyStyle> styles;
    std::set<int> layouts;
    std::set<std::string> names;
    for (const CatalogueRecord& record : file.records) {
        ids.insert(record.id);
        styles.insert(record.body.style);
        layouts.insert(record.sheet.drivetrain);
        names.insert(record.brand + " " + record.body.name);
        // The sheet repeats identifier and name, and the copies must agree with the record, or a
        // car would be listed under another one's name.
        EXPECT_EQ(record.sheet.ID, record.id);
        EXPECT_EQ(record.sheet.name, record.body.name);
    }
    // Smallest and largest alone would not rule out a gap. But a repeated identifier is reported
    // as a problem, and there were none, so 82 different whole numbers from 0 to 81 take up every
    // place.
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), kCars - 1) << "no gaps: 82 distinct identifiers from 0 to 81";
    EXPECT_GE(styles.size(), 12u);
    EXPECT_EQ(layouts, (std::set<int>{0, 1, 2, 3, 4, 5})) << "FF, FR, MR, RR, 4WD and 6WD";
    EXPECT_EQ(names.size(), static_cast<size_t>(kCars)) << "no two cars share brand and name";
}

TEST(CarCatalogueFile, TheCarsEventsAndTheShowroomRelyOnAreThere) {
    // Takes a condition and tells whether at least one shipped car meets it. Conditions joined
    // with && must hold for the same car.
    auto any = [](auto holds) {
        const auto& records = ShippedCatalogue().records;
        return std::any_of(records.begin(), records.end(), holds);
    };
    EXPECT_TRUE(any([](const CatalogueRecord& r) { return r.sheet.electric && r.sheet.displacement == 0; }));
    EXPECT_TRUE(any([](const CatalogueRecord& r) { return r.turbo && r.sheet.aspirationType == 1; }));
    EXPECT_TRUE(any([](const CatalogueRecord& r) { return r.body.siren; }));
    EXPECT_TRUE(any([](const CatalogueRecord& r) { return r.body.popUpLamps; }));
    EXPECT_TRUE(any([](const CatalogueRecord& r) { return r.body.activeSpoiler; }));
    EXPECT_TRUE(any([](const CatalogueRecord& r) { return r.sheet.drivetrain == 5 && r.body.axles == 3; }));

    ASSERT_TRUE(Record(24) && Record(37) && Record(57) && Record(66));
    // Starts from the default description and changes one field, so a change of any default also
    // shows up here as a difference from car 24.
    CarDescription saloon;
    saloon.softTyres = true;  // which changes how its tyres look, not how it drives or crashes
    // Comparing the JSON text covers all the fields that are written out, without listing them one
    // by one.
    EXPECT_EQ(engine::ToJson(Record(24)->body), engine::ToJson(saloon))
        << "the default saloon keeps the outline its crash figures were measured on";
    EXPECT_EQ(Record(24)->sheet.weight, 1400);
    EXPECT_EQ(Record(57)->body.style, BodyStyle::OffRoader);
    for (int road : {37, 66}) {
        BodyStyle style = Record(road)->body.style;
        EXPECT_TRUE(style != BodyStyle::OffRoader && style != BodyStyle::SixWheelTruck) << road;
    }
    // These identifiers are fixed: the reserved use belongs to the number, so renumbering the cars
    // would give it to the wrong one.
    for (auto [id, reserved] : {std::pair{77, "flying car"}, std::pair{80, "tank"}, std::pair{81, "rocket car"}}) {
        ASSERT_TRUE(Record(id)) << id;
        EXPECT_EQ(Record(id)->reserved, reserved) << id;
    }
}

TEST(CarCatalogueFile, AnElectricCarsSheetNamesItsMotorAndNoOtherCarsDoes) {
    std::optional<std::string> texts = engine::Resources::ReadText("text/english.json");
    ASSERT_TRUE(texts);
    auto name = [&](int aspiration) {
        std::string key = "\"key\": \"aspiration_" + std::to_string(aspiration) + "\", \"text\": \"";
        size_t at = texts->find(key);
        if (at == std::string::npos) return std::string("<none>");
        at += key.size();
        return texts->substr(at, texts->find('"', at) - at);
    };
    for (const CatalogueRecord& record : ShippedCatalogue().records) {
        SCOPED_TRACE(record.body.name);
        // An equality of two conditions checks both directions: an electric car must have this
        // name, and a car with this name must be electric.
        EXPECT_EQ(name(record.sheet.aspirationType) == "Electric motor", record.sheet.electric);
        bool turbo = record.sheet.aspirationType == 1 || record.sheet.aspirationType == 3;
        EXPECT_FALSE(record.sheet.electric && turbo) << "no turbo whistle from a motor";
    }
}

TEST(CarCatalogueFile, EachEngineSoundComesFromTheRecord) {
    const std::vector<std::string>& kinds = EngineKinds();
    for (const CatalogueRecord& record : ShippedCatalogue().records) {
        // Asserted first, because the next line uses the number as an index into the list of
        // kinds.
        ASSERT_LT(record.sheet.engineN, static_cast<int>(kinds.size())) << record.id;
        // The sheet holds a number and the record a name. Looking the number up must lead back to
        // the same name, so reordering the kinds without the sheets following is caught.
        EXPECT_EQ(kinds[static_cast<size_t>(record.sheet.engineN)], record.engine) << record.id;
    }
}

TEST(CarCatalogueFile, EverySheetClaimsNoMoreThanItsCarDoes) {
    for (const CatalogueRecord& record : ShippedCatalogue().records) {
        drive::CarSettings settings = DriveSettingsOf(record.sheet, record.body);
        EXPECT_EQ(settings.body.mass, record.sheet.weight) << record.id;
        EXPECT_EQ(settings.drive.maxSpeed, record.sheet.maxSpeed) << record.id;
        // A claim may exceed the computed speed by 2 %: a sheet that says 200 km/h needs a car
        // that reaches about 196.1.
        EXPECT_LE(record.sheet.maxSpeed, ReachableTopSpeed(settings) * 1.02f) << record.id;
        // Power is torque times engine speed: the peak can be no less than the torque peak's own power.
        float torquePeakBhp = record.sheet.maxEngineTorque * record.sheet.maxEngineTorqueAtRPM * 2 * 3.14159f / 60 /
                              745.7f * (record.sheet.electric ? 1 : 0.99f);
        EXPECT_GE(record.sheet.maxPowerBhp, std::floor(torquePeakBhp)) << record.id;
        // 250 N m is 25.49 kgf m, so a sheet rounded to 25 passes and one that says 26 does not.
        EXPECT_NEAR(record.sheet.maxTorqueKgfm, record.sheet.maxEngineTorque / 9.80665f, 0.5f) << record.id;
        // The body is measured in metres and the sheet in whole millimetres: 5.39 becomes 5390.
        EXPECT_EQ(record.sheet.length, std::lround(record.body.length * 1000)) << record.id;
    }
}

TEST(CarCatalogueFile, EverySheetRanksItsCarByPerformancePointsTheQuickerTheHigher) {
    auto points = [](int id) {
        for (const CatalogueRecord& record : ShippedCatalogue().records)
            if (record.id == id) return record.sheet.pp;
        return -1.0f;
    };
    for (const CatalogueRecord& record : ShippedCatalogue().records) {
        EXPECT_GT(record.sheet.pp, 100) << record.id;
        EXPECT_LT(record.sheet.pp, 2000) << record.id;
    }
    constexpr int kCityCar = 0, kSaloon = 24, kSupercar = 77;
    EXPECT_LT(points(kCityCar), points(kSaloon));
    EXPECT_LT(points(kSaloon), points(kSupercar));
    // 150 bhp in 1.5 t: 100 bhp a tonne, and 200 km/h.
    EXPECT_EQ(PerformancePoints(150, 1500, 200), 350);
    // The weight is what the power is divided by, so zero has to be caught and give 0 points.
    EXPECT_EQ(PerformancePoints(150, 0, 200), 0) << "a sheet without a weight";
}

TEST(CarCatalogueFile, EveryBodyHasTheAnatomyTheCrashNeeds) {
    const std::map<std::string, int> fourDoors = {
        {"body", 74},    {"hood", 16},     {"glass", 16},    {"door_FL", 16},     {"door_FR", 16},   {"door_RL", 16},
        {"door_RR", 16}, {"fender_FL", 8}, {"fender_FR", 8}, {"frontBumper", 14}, {"backBumper", 14}};
    for (const CatalogueRecord& record : ShippedCatalogue().records) {
        CarGeometry car = GenerateCarGeometry(record.body);
        for (auto [name, nodes] : fourDoors) {
            // On a car with fewer than four doors the rear doors must be absent altogether. The
            // loop then goes on to the next name, since the assertion below would stop the test on
            // the missing part.
            bool rearDoor = name == "door_RL" || name == "door_RR";
            const CarPart* part = car.Find(name);
            if (rearDoor && record.body.doors < 4) {
                EXPECT_EQ(part, nullptr) << record.id << " " << name;
                continue;
            }
            ASSERT_NE(part, nullptr) << record.id << " " << name;
            EXPECT_EQ(part->net.NodeCount(), nodes) << record.id << " " << name;
        }
        ASSERT_EQ(car.wheels.size(), 4u) << record.id;
        // A third axle does not lengthen the list of wheels, which stays at four. Its two wheels
        // are kept in a list of their own.
        EXPECT_EQ(car.tandemWheels.size(), record.body.axles == 3 ? 2u : 0u) << record.id;
        EXPECT_GT(car.TriangleCount(), 5000) << record.id;
        EXPECT_LE(car.TriangleCount(), 40000) << record.id;
    }
}

TEST(CarCatalogueFile, AFaultyRecordIsReportedByIdentifierAndFieldAndLeftOut) {
    // `problem` is only a part of the expected message, mostly the car and the field, so the
    // wording after it can change without breaking the test.
    struct Case {
        std::string text;
        std::string problem;
    };
    // Each text has one fault and is otherwise good. A car whose identifier cannot be read is
    // named by its place in the list instead, and the last case puts a comma after a complete
    // document, so that the text as a whole cannot be parsed.
    const Case cases[] = {
        {OneCar("5", R"("style": "Van")", "", R"("weight": "heavy")"),
         "car 5, sheet.weight: the value has the wrong type"},
        {OneCar("6", R"("style": "Limousine")", "", ""), "car 6, style: no body style is called 'Limousine'"},
        {OneCar("7", R"("style": "Van", "engine": "w12")", "", ""), "car 7, engine: no engine sound is called 'w12'"},
        {OneCar("8", R"("style": "Coupe")", R"("wheelbase": 6)", ""), "car 8, body.wheelbase:"},
        {OneCar("9", R"("style": "Saloon")", "", R"("gears": [3.3, 3.5])"), "car 9, sheet.gears:"},
        {OneCar("10", R"("style": "Saloon")", "", R"("maxSpeed": 400)"), "car 10, sheet.maxSpeed: the car claims 400"},
        {OneCar("11", R"("style": "Saloon")", "", R"("drivetrain": 5)"), "car 11, sheet.drivetrain:"},
        {OneCar("12", R"("style": "Saloon")", R"("doors": 3)", ""), "car 12, body.doors:"},
        {OneCar("\"twelve\"", R"("style": "Saloon")", "", ""), "record 1 of the list, id:"},
        {R"({"cars": [)" + OneCar("3", R"("style": "Van")", "", "").substr(10, std::string::npos) + ",",
         "not valid JSON"},
    };
    for (const Case& c : cases) {
        CatalogueFile file = ReadCatalogue(c.text);
        // Each text holds a single car, so leaving out the faulty one must leave no records at
        // all.
        EXPECT_TRUE(file.records.empty()) << c.problem;
        bool found = std::any_of(file.problems.begin(), file.problems.end(),
                                 [&](const std::string& p) { return p.find(c.problem) != std::string::npos; });
        EXPECT_TRUE(found) << "wanted '" << c.problem << "', got '"
                           << (file.problems.empty() ? std::string("nothing") : file.problems.front()) << "'";
    }
    std::string twice = OneCar("4", R"("style": "Van")", "", "");
    // Takes the bare record out of the document: the opening {"cars": [ is 10 characters and the
    // closing ]} is 2, hence 12 less than the whole. The record can then be put in twice.
    std::string record = twice.substr(10, twice.size() - 12);
    CatalogueFile duplicate = ReadCatalogue(R"({"cars": [)" + record + ", " + record + "]}");
    // One of the two stays: a repeated identifier costs the catalogue the repetition, not the car.
    EXPECT_EQ(duplicate.records.size(), 1u);
    ASSERT_EQ(duplicate.problems.size(), 1u);
    EXPECT_EQ(duplicate.problems[0], "car 4, id: another car has this identifier already");
}

TEST(CarCatalogueFile, ANewCarTakesOneRecordAndItsStyleFillsTheRest) {
    CatalogueFile file = ReadCatalogue(OneCar("90", R"("style": "Van", "engine": "electric")", R"("length": 5.39)",
                                              R"("gears": [1], "maxSpeed": 150)"));
    ASSERT_TRUE(file.problems.empty()) << file.problems.front();
    ASSERT_EQ(file.records.size(), 1u);
    const CatalogueRecord& van = file.records[0];
    const CarDescription style = StyleOutline(BodyStyle::Van);
    // Measures along the car grow with its length. If the style were 4.9 m long, 5.39 m would be a
    // stretch of 1.1, and a wheelbase of 3.0 m would become 3.3 m. The height is not stretched.
    const float stretch = 5.39f / style.length;
    EXPECT_EQ(van.body.style, BodyStyle::Van);
    EXPECT_FLOAT_EQ(van.body.height, style.height) << "what the record leaves out comes from the style";
    EXPECT_NEAR(van.body.wheelbase, style.wheelbase * stretch, 1e-4f) << "a longer van has a longer wheelbase";
    EXPECT_NEAR(van.body.bPillar, style.bPillar * stretch, 1e-4f);
    // The record only names an electric engine sound. That the car is electric, and therefore has
    // no displacement, is derived from it.
    EXPECT_TRUE(van.sheet.electric);
    EXPECT_EQ(van.sheet.displacement, 0);
    EXPECT_EQ(van.sheet.length, 5390);
    EXPECT_EQ(van.sheet.PreviewSprite, "CarPreviews/car90");
    // The record gives no power, so it must have been worked out from the torque and engine speeds
    // it does give.
    EXPECT_GT(van.sheet.maxPowerBhp, 0);
}

// A long or tall car gets a chase camera farther back and higher up, so that it leaves the road ahead and the
// speedometer's corner clear as the saloon does.
TEST(CarCatalogueFile, TheChaseCameraStandsBackAndUpByTheCarsSize) {
    constexpr int kCityCar = 0, kSaloon = 24, kSixWheelTruck = 11;
    const CatalogueRecord* city = Record(kCityCar);
    const CatalogueRecord* saloon = Record(kSaloon);
    const CatalogueRecord* truck = Record(kSixWheelTruck);
    ASSERT_TRUE(city && saloon && truck);
    EXPECT_NEAR(saloon->sheet.distCam, 5.5f, 0.01f) << "the saloon keeps the camera it was set for";
    EXPECT_NEAR(saloon->sheet.heightCam, 1.75f, 0.01f);
    EXPECT_GT(truck->sheet.distCam, saloon->sheet.distCam + 1);
    EXPECT_GT(truck->sheet.heightCam, saloon->sheet.heightCam + 0.5f);
    EXPECT_LT(city->sheet.distCam, saloon->sheet.distCam);
    // The nearest distance allowed is 0.8 of the saloon's 5.5 m, which is 4.4 m; the 0.01 only
    // absorbs rounding.
    EXPECT_GE(city->sheet.distCam, 0.8f * 5.5f - 0.01f) << "no closer than the nearest the rule allows";
}
