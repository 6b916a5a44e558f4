/*
 * Checks the path of a car record from its registration to the player's eye. Makers registered by
 * number give CarData records, a carsData component looks them up, and the unlock rules together
 * with the saved progress decide whether a car is owned, shown or hidden. The fixture tests work
 * on a small hand-made catalogue, while the registry tests go through the process-wide resource
 * table, where a registered record is made once and then cached. The gating components act as they
 * are added, so a test sets the progress first, then builds the objects and reads their active
 * flags at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "content/cars/car_catalogue_entries.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/storage/record.h"
#include "game/garage/showroom/car_element_view.h"
#include "game/garage/showroom/remote_gated_car_cards.h"
#include "game/garage/showroom/remote_gated_objects.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_display_tables.h"
#include "game/shell/catalogue/car_unlock_rules.h"
#include "game/shell/catalogue/cars_data.h"
#include "game/shell/save/car_unlock_records.h"
#include "game/shell/save/player_progress.h"
#include "game/shell/save/player_progress_service.h"
#include "support/engine_test.h"

namespace {

// Fills in just the number, the unlock type and the name; everything else keeps CarData's own
// defaults, which some tests read back, such as a default rim index of 0.
std::shared_ptr<CarData> Car(int id, CarUnlockType unlock, std::string name = "") {
    auto car = std::make_shared<CarData>();
    car->ID = id;
    car->UnlockType = unlock;
    car->name = std::move(name);
    return car;
}

/// A small catalogue on an object of its own: a free car, two rewarded ones, a gated free one and a gated one of an
/// unlock type that needs nothing.
class CatalogueTest : public testing_support::EngineTest {
protected:
    // The order of the list matters. Car 24 appears twice, free first and rewarded later, so a
    // lookup that took the last match would give "second"; car 78 stands at index 3 and car 80 at
    // the end, and a later test removes both by position.
    void SetUp() override {
        EngineTest::SetUp();
        catalogue = &engine::NewObject("---[GameContext]---").Add<carsData>();
        catalogue->_carsData = {Car(24, CarUnlockType::Free, "first"),
                                Car(12, CarUnlockType::RewardedAd),
                                Car(24, CarUnlockType::RewardedAd, "second"),
                                Car(78, CarUnlockType::RewardedAd),
                                Car(79, CarUnlockType::Free),
                                Car(81, static_cast<CarUnlockType>(2)),
                                Car(80, CarUnlockType::RewardedAd)};
    }
    // Points at a component that belongs to the scene object made in SetUp; the fixture doesn't
    // own it and mustn't delete it.
    carsData* catalogue = nullptr;
};

}  // namespace

TEST_F(CatalogueTest, LooksCarsUpByIdentifierTakingTheFirst) {
    // Seven counts entries and not distinct cars: the second record with number 24 is included.
    EXPECT_EQ(catalogue->CarsCount(), 7);
    EXPECT_EQ(catalogue->GetCarData(24).name, "first");
    EXPECT_THROW(catalogue->GetCarData(5), std::logic_error);
    // GetCarData hands out a reference to the stored record, so this write is what
    // GetDefaultTireIndex reads on the next line. The rim index and colour are left alone and show
    // the defaults.
    catalogue->GetCarData(12).DefaultTireIndex = 3;
    EXPECT_EQ(catalogue->GetDefaultTireIndex(12), 3);
    EXPECT_EQ(catalogue->GetDefaultRimIndex(12), 0);
    EXPECT_EQ(catalogue->GetDefaultRimColor(12), (Colour{1, 1, 1, 1}));
}

TEST_F(CatalogueTest, UnlockRuleFollowsTheUnlockTypeAndTheSavedList) {
    struct Case {
        int car;
        std::deque<int> unlocked;
        bool expected;
    };
    // Car 81 carries the value 2, which is neither Free nor RewardedAd. Only a rewarded car is
    // looked up in the list, so 12 with {5, 12} passes, while 12 with {} fails.
    const Case cases[] = {
        {24, {}, true},       // free whatever the list holds
        {24, {3, 4}, true},   //
        {12, {}, false},      // rewarded, not yet unlocked
        {12, {5, 12}, true},  // rewarded and unlocked
        {81, {}, true},       // any other unlock type counts as unlocked
    };
    for (const Case& c : cases)
        EXPECT_EQ(CarUnlockResolver::IsCarUnlocked(catalogue->GetCarData(c.car), c.unlocked), c.expected) << c.car;

    // The same car failed above with an empty list; once its type is Free the empty list no longer
    // matters, so the rule reads the type at each call.
    CarData& rewarded = catalogue->GetCarData(12);
    rewarded.SetUnlockType(CarUnlockType::Free);
    EXPECT_TRUE(CarUnlockResolver::IsCarUnlocked(rewarded, {}));
}

TEST_F(CatalogueTest, NewestCarsStayHiddenUntilTheRemoteSwitchOrOwnershipOpensThem) {
    for (int car : {78, 79, 81}) EXPECT_TRUE(RemoteGatedCars::IsGated(car)) << car;
    for (int car : {77, 80, 24}) EXPECT_FALSE(RemoteGatedCars::IsGated(car)) << car;

    // A fresh progress has the remote switch off and no unlocked cars, so the gated cars below
    // depend on their unlock type alone: 78 needs an ad and is hidden, 81 needs nothing and counts
    // as owned.
    PlayerProgress progress;
    EXPECT_FALSE(RemoteGatedCars::IsAvailable(78, nullptr, catalogue)) << "no save, no gated cars";
    EXPECT_TRUE(RemoteGatedCars::IsAvailable(80, nullptr, catalogue)) << "the tank is never gated";
    EXPECT_FALSE(RemoteGatedCars::IsAvailable(78, &progress, catalogue));
    EXPECT_FALSE(RemoteGatedCars::IsAvailable(79, &progress, catalogue)) << "a free gated car is still hidden";
    EXPECT_TRUE(RemoteGatedCars::IsAvailable(81, &progress, catalogue)) << "an unlock type that needs nothing";

    progress.UnlockedCars = {78};
    EXPECT_TRUE(RemoteGatedCars::IsAvailable(78, &progress, catalogue)) << "an owned car stays visible";
    // Ownership needs the car's record for its unlock type. Without a catalogue the answer is no,
    // even though 78 is in the unlocked list at this point.
    EXPECT_FALSE(RemoteGatedCars::IsOwned(78, progress, nullptr)) << "no catalogue, nothing owned";

    // The list is emptied first, so that the switch alone has to open all three cars.
    progress.UnlockedCars.clear();
    progress.NewCars130SettingsData.Enabled = true;
    for (int car : {78, 79, 81}) EXPECT_TRUE(RemoteGatedCars::IsAvailable(car, &progress, catalogue)) << car;

    progress.NewCars130SettingsData.Enabled = false;
    // Dropping the last entry (car 80) doesn't move the earlier ones, so index 3 is still car 78
    // in 24, 12, 24, 78, 79, 81. With its record gone, the ownership question throws from the
    // lookup instead of answering no.
    catalogue->_carsData.pop_back();
    catalogue->_carsData.erase(catalogue->_carsData.begin() + 3);  // car 78
    EXPECT_THROW(RemoteGatedCars::IsOwned(78, progress, catalogue), std::logic_error);
}

TEST_F(CatalogueTest, AShowroomListHidesTheTilesOfGatedCarsAtItsCreation) {
    // The gate is given neither progress nor catalogue by the test, so the context, its service
    // and the progress must all be in place before the first list is built.
    GameContext& context = catalogue->Owner().Add<GameContext>();
    context.PlayerProgressService = catalogue->Owner().Add<PlayerProgressService>();
    context.PlayerProgressService->Progress = std::make_unique<PlayerProgress>();
    PlayerProgress& progress = *context.PlayerProgressService->Progress;
    progress.UnlockedCars = {78};

    // The tiles stand on a page of the list, which may be hidden: the gate walks hidden pages too.
    auto list = [](bool pageShown) -> engine::Object& {
        engine::Object& made = engine::NewObject("cars");
        engine::Object& page = engine::NewObject("page", &made);
        page.SetActive(pageShown);
        // The tiles are made and given their car numbers before the gate is added, because the
        // gate goes over the tiles that exist at that moment. A tile added later would not be
        // covered by this pass.
        for (int car : {24, 78, 79, 80, 81})
            engine::NewObject("tile", &page).Add<CarElementView>().Initialize(car, nullptr, "");
        made.Add<RemoteGatedCarCards>();
        // Returns the page and not the list, since the tiles are the page's direct children and
        // the next helper walks only one level.
        return page;
    };
    // Reads each tile's own flag with ActiveSelf, which doesn't depend on the parents. That is
    // what makes the check on a hidden page meaningful: a tile the gate left alone still reads as
    // active there.
    auto shown = [](engine::Object& page) {
        std::vector<int> cars;
        for (engine::Object* tile : page.Children())
            if (tile->ActiveSelf()) cars.push_back(tile->Get<CarElementView>()->CarID());
        return cars;
    };
    // Car 80 is a rewarded car that isn't unlocked, yet its tile stays. The gate hides cars that
    // are gated and closed; a car that is merely locked is still listed.
    EXPECT_EQ(shown(list(true)), (std::vector<int>{24, 78, 80, 81})) << "79 is gated, 78 owned, 81 needs nothing";
    progress.NewCars130SettingsData.Enabled = true;
    EXPECT_EQ(shown(list(true)), (std::vector<int>{24, 78, 79, 80, 81}));
    progress.NewCars130SettingsData.Enabled = false;
    progress.UnlockedCars.clear();
    // Car 81 was visible only through its unlock type. Made Free, it falls under the same rule as
    // 79 and is hidden, which leaves 24 and 80.
    catalogue->GetCarData(81).SetUnlockType(CarUnlockType::Free);
    EXPECT_EQ(shown(list(false)), (std::vector<int>{24, 80})) << "on a hidden page too";
}

TEST_F(CatalogueTest, AGatedCarsObjectAndTheNewCarsObjectsFollowTheirRemoteSwitchesAtCreation) {
    GameContext& context = catalogue->Owner().Add<GameContext>();
    context.PlayerProgressService = catalogue->Owner().Add<PlayerProgressService>();
    context.PlayerProgressService->Progress = std::make_unique<PlayerProgress>();
    PlayerProgress& progress = *context.PlayerProgressService->Progress;
    // The car number is set in the callback passed to Add, so the gate already knows its car when
    // it decides. The flag is read straight after, with no frame run in between.
    auto gated = [](int car) {
        engine::Object& made = engine::NewObject("display");
        made.Add<RemoteGatedObject>([car](RemoteGatedObject& gate) { gate._carId = car; });
        return made.ActiveSelf();
    };
    // One object starts active and the other inactive, so the two results show that the component
    // sets the flag both ways: with the switch off it must hide the first, with the switch on it
    // must show the second.
    auto newCars = [] {
        engine::Object& first = engine::NewObject("new car");
        engine::Object& second = engine::NewObject("other new car");
        second.SetActive(false);
        engine::NewObject("garage").Add<GarageNewCarsAvailability>([&](GarageNewCarsAvailability& made) {
            made._cars = {first, second};
        });
        return std::vector<bool>{first.ActiveSelf(), second.ActiveSelf()};
    };
    EXPECT_FALSE(gated(78)) << "gated, not owned";
    EXPECT_TRUE(gated(24)) << "no gate";
    EXPECT_EQ(newCars(), (std::vector<bool>{false, false}));
    // Both remote switches go on together, and both helpers build fresh objects after that.
    // Objects made earlier aren't looked at again, as the decision belongs to creation.
    progress.NewCars130SettingsData.Enabled = true;
    progress.AvailabilityOfNewCars.Enabled = true;
    EXPECT_TRUE(gated(78));
    EXPECT_EQ(newCars(), (std::vector<bool>{true, true}));
}

// With the rule on, the default car becomes Free, other Free cars become RewardedAd, and the
// remaining types stay as they are. For default 3, cars 0 to 4 go from free, ad, other, free, ad
// to ad, ad, other, free, ad. With the rule off nothing changes.
TEST(UnifiedSpawnRuleTest, FreesTheDefaultCarAndPutsEveryOtherFreeCarBehindAnAd) {
    constexpr auto kFree = CarUnlockType::Free, kAd = CarUnlockType::RewardedAd;
    const auto kOther = static_cast<CarUnlockType>(2);
    struct Case {
        bool enabled;
        int defaultCar;
        std::vector<CarUnlockType> wanted;  ///< for cars 0 (free), 1 (ad), 2 (other), 3 (free), 4 (ad)
    };
    // Default 99 matches none of the cars, so every free one is still moved behind an ad and the
    // list ends up with no free car at all.
    const Case cases[] = {{true, 4, {kAd, kAd, kOther, kAd, kFree}},
                          {true, 3, {kAd, kAd, kOther, kFree, kAd}},
                          {true, 2, {kAd, kAd, kFree, kAd, kAd}},  // the default car is free whatever its type
                          {true, 99, {kAd, kAd, kOther, kAd, kAd}},
                          {false, 4, {kFree, kAd, kOther, kFree, kAd}}};
    for (const Case& c : cases) {
        // Apply changes the records in place, so each case needs newly made cars; reused ones
        // would carry the previous case's unlock types.
        std::vector<std::shared_ptr<CarData>> cars = {Car(0, kFree), Car(1, kAd), Car(2, kOther), Car(3, kFree),
                                                      Car(4, kAd)};
        UnifiedSpawnRule::Apply({.UnifiedSpawnEnabled = c.enabled, .DefaultCar = c.defaultCar}, cars);
        for (size_t i = 0; i < cars.size(); ++i)
            EXPECT_EQ(cars[i]->UnlockType, c.wanted[i]) << "car " << i << ", default " << c.defaultCar;
    }
}

// The first argument tells whether the start comes from the main menu. If it does, the rule's car
// 57 wins when the settings exist and are enabled, and the map's car 24 is the fallback for
// disabled or null settings. From the pause the driven car 12 is kept even with the rule on.
TEST(UnifiedSpawnRuleTest, AMapStartFromTheMainMenuDrivesTheRulesDefaultCarAndFromThePauseTheDrivenOne) {
    const CarSpawnSettingsData on{.UnifiedSpawnEnabled = true, .DefaultCar = 57};
    const CarSpawnSettingsData off{.UnifiedSpawnEnabled = false, .DefaultCar = 57};
    constexpr int kMapCar = 24, kDriven = 12;
    EXPECT_EQ(UnifiedSpawnRule::CarToStart(true, &on, kMapCar, kDriven), 57);
    EXPECT_EQ(UnifiedSpawnRule::CarToStart(true, &off, kMapCar, kDriven), kMapCar);
    EXPECT_EQ(UnifiedSpawnRule::CarToStart(true, nullptr, kMapCar, kDriven), kMapCar);
    EXPECT_EQ(UnifiedSpawnRule::CarToStart(false, &on, kMapCar, kDriven), kDriven);
}

TEST(CarRecords, NamesAndDriveLayoutsReadAsTheGarageShowsThem) {
    // The full name is the brand, the name and an apostrophe with the year. A record without a
    // brand prints the word "None" and doesn't drop the part.
    CarData car;
    car.name = "Meridian";
    car.year = "2016";
    EXPECT_EQ(car.GetCarFullName(), "None Meridian '2016");
    car.CarBrand = CarBrandNames::STEEL;
    EXPECT_EQ(car.GetCarFullName(), "STEEL Meridian '2016");
    EXPECT_EQ(car.GetCarNameForAnalytics(), car.GetCarFullName());
    EXPECT_EQ(BrandText(CarBrandNames::AUTORINO), "AUTORINO");
    // The numeric values are pinned as well as the names, because inserting an enumerator earlier
    // in the list would silently shift the ones after it.
    EXPECT_EQ(static_cast<int>(CarBrandNames::STEEL), 30);
    EXPECT_EQ(static_cast<int>(CarCountry::World), 7);

    // Numbers 0 to 5 have names of their own; 7 and -1 lie outside that range and fall back to
    // "FF", the same text as 0.
    const std::pair<int, const char*> layouts[] = {{0, "FF"},  {1, "FR"},  {2, "MR"}, {3, "RR"},
                                                   {4, "4WD"}, {5, "6WD"}, {7, "FF"}, {-1, "FF"}};
    for (auto [drivetrain, name] : layouts) EXPECT_EQ(DrivetrainName(drivetrain), name) << drivetrain;
}

TEST(CarRecords, ARecordKeepsItsDefaultsForWhatItsTextLacks) {
    CarData car;
    // The text sets four fields, with the enumeration given as a plain number (1 is RewardedAd).
    // The fields checked from the wheel radius on are absent from it and must keep the values the
    // record was constructed with.
    ASSERT_TRUE(engine::FromJson(R"({"ID": 57, "isOffroad": true, "UnlockType": 1, "gears": [3.5, 2.1]})", car));
    EXPECT_EQ(car.ID, 57);
    EXPECT_TRUE(car.isOffroad);
    EXPECT_EQ(car.UnlockType, CarUnlockType::RewardedAd);
    EXPECT_EQ(car.gears, (std::vector<float>{3.5f, 2.1f}));
    EXPECT_EQ(car.wheelsNodeRadius, 0.4f);
    EXPECT_EQ(car.distCam, 5.5f);
    EXPECT_EQ(car.heightCam, 1.75f);
    EXPECT_EQ(car.smoothnessBody, 0.9f);
    EXPECT_EQ(car.maxLNGSLIP, 2);
    EXPECT_EQ(car.highSpeedSteerAtSpeed, 120);
    EXPECT_TRUE(car.useBackfire && car.canPoolWheel && car.useLmiterSound && car.CustomizeLicensePlate);
    EXPECT_EQ(car.CarCountry, CarCountry::None);
    CarData read;
    // Writing, reading and writing again must give the same text, which compares the whole record
    // without a list of its fields.
    ASSERT_TRUE(engine::FromJson(engine::ToJson(car), read));
    EXPECT_EQ(engine::ToJson(read), engine::ToJson(car));
}

TEST(CarDisplayTables, LookUpTheFirstEntryAndRefuseMissingOnes) {
    // Two entries share a brand on purpose: the first one is returned. A key with no entry throws,
    // so a caller never gets an empty path.
    CarBrandSpriteData logos{{{CarBrandNames::KADO, "Logos/kado"}, {CarBrandNames::KADO, "Logos/other"}}};
    EXPECT_EQ(logos.GetBrandSprite(CarBrandNames::KADO), "Logos/kado");
    EXPECT_THROW(logos.GetBrandSprite(CarBrandNames::AERO), std::logic_error);
    CarCountrySpriteData flags{{{CarCountry::Japan, "Flags/japan"}}};
    EXPECT_EQ(flags.GetCountrySprite(CarCountry::Japan), "Flags/japan");
    EXPECT_THROW(flags.GetCountrySprite(CarCountry::None), std::logic_error);
    CarTransmissionNameData names{{{0, "Natural"}, {1, "Turbo"}}};
    EXPECT_EQ(names.GetTransmissionName(1), "Turbo");
    EXPECT_THROW(names.GetTransmissionName(2), std::logic_error);

    // The maker counts its runs. Three requests follow, two of them compared as pointers, and one
    // run in total shows that the provider hands out the cached table.
    int made = 0;
    engine::Resources::Register<CarTransmissionNameData>(GameDataProvider::kTransmissionNamePath, [&made] {
        ++made;
        return std::make_shared<CarTransmissionNameData>(CarTransmissionNameData{{{1, "Turbo"}}});
    });
    EXPECT_EQ(GameDataProvider::GetCarTransmissionNameData()->GetTransmissionName(1), "Turbo");
    EXPECT_EQ(GameDataProvider::GetCarTransmissionNameData(), GameDataProvider::GetCarTransmissionNameData());
    EXPECT_EQ(made, 1);
    engine::Resources::Unregister(GameDataProvider::kTransmissionNamePath);  // the game registers none of its own
}

// Registering a number again replaces its maker but not its position, so 1002, 1001, 1002 leaves
// the list at 1002, 1001. The higher number goes first so that registration order can't be
// mistaken for sorted order.
TEST(CarCatalogueRegistry, KeepsTheOrderContentRegisteredCarsIn) {
    CarCatalogue::Register(1002, [] { return CarData{.name = "late"}; });
    CarCatalogue::Register(1001, [] { return CarData{.name = "early"}; });
    CarCatalogue::Register(1002, [] { return CarData{.name = "replaced"}; });
    EXPECT_EQ(CarCatalogue::RecordPath(24), "Data/Cars/car24");

    const std::vector<int>& ids = CarCatalogue::Identifiers();
    EXPECT_EQ(ids, (std::vector<int>{1002, 1001})) << "a test starts with an empty catalogue";
    auto late = std::find(ids.begin(), ids.end(), 1002);
    auto early = std::find(ids.begin(), ids.end(), 1001);
    ASSERT_TRUE(late != ids.end() && early != ids.end());
    EXPECT_LT(late, early) << "registering again keeps the car's place";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1002), 1);

    // Load returns the records in the order of Identifiers, which is why an offset found in the
    // one list can index the other.
    std::vector<std::shared_ptr<CarData>> cars = CarCatalogue::Load();
    ASSERT_EQ(cars.size(), ids.size());
    const CarData& replaced = *cars[static_cast<size_t>(late - ids.begin())];
    // The maker never sets ID, so 1002 can only have been filled in from the registration.
    EXPECT_EQ(replaced.ID, 1002) << "the identifier comes from the registration";
    EXPECT_EQ(replaced.name, "replaced");
}

TEST(CarCatalogueRegistry, ClearingForgetsTheRegisteredCarsAndLeavesOtherRecordsAlone) {
    constexpr int kRegistered = 1003, kOwnRecord = 1004;
    CarCatalogue::Register(kRegistered, [] { return CarData{.name = "first"}; });
    // Loading once before Clear puts the record in the cache, so the later check covers the cached
    // record as well as the maker.
    ASSERT_TRUE(engine::Resources::Load<CarData>(CarCatalogue::RecordPath(kRegistered)));  // made and cached
    engine::Resources::Register<CarData>(CarCatalogue::RecordPath(kOwnRecord), [] {
        return std::make_shared<CarData>(CarData{.name = "not through the catalogue"});
    });

    CarCatalogue::Clear();
    EXPECT_TRUE(CarCatalogue::Identifiers().empty());
    EXPECT_TRUE(CarCatalogue::Load().empty());
    EXPECT_FALSE(engine::Resources::Load<CarData>(CarCatalogue::RecordPath(kRegistered))) << "cached record forgotten";
    EXPECT_TRUE(engine::Resources::Load<CarData>(CarCatalogue::RecordPath(kOwnRecord)));

    // The same number is registered again with another name. A leftover cached record would still
    // answer "first" here.
    CarCatalogue::Register(kRegistered, [] { return CarData{.name = "second"}; });
    EXPECT_EQ(CarCatalogue::Identifiers(), std::vector<int>{kRegistered});
    EXPECT_EQ(engine::Resources::Load<CarData>(CarCatalogue::RecordPath(kRegistered))->name, "second");
    // Clear leaves this record alone, so the test has to remove it itself, or it would stay in the
    // shared resource table for later tests.
    engine::Resources::Unregister(CarCatalogue::RecordPath(kOwnRecord));
    EXPECT_FALSE(engine::Resources::Load<CarData>(CarCatalogue::RecordPath(kOwnRecord)));
}

TEST(CarCatalogueRegistry, TheDefaultCarIsTheSaloon) {
    content::RegisterCarCatalogue();
    auto car = engine::Resources::Load<CarData>(CarCatalogue::RecordPath(24));
    ASSERT_TRUE(car);
    // Ties the catalogue to the save: the default car of a fresh progress has to be the record
    // loaded from car 24's path, and it must be Free so that a new player can drive it.
    EXPECT_EQ(car->ID, PlayerProgress{}.CarSpawnSettingsData.DefaultCar);
    EXPECT_EQ(car->UnlockType, CarUnlockType::Free);
    // The figures are checked as ranges, a weight from 1350 to 1450 and a length strictly between
    // 4000 and 5000, so small tuning of the car doesn't break the test.
    EXPECT_NEAR(car->weight, 1400, 50);
    EXPECT_EQ(DrivetrainName(car->drivetrain), "FR");
    EXPECT_GT(car->length, 4000);
    EXPECT_LT(car->length, 5000);
    EXPECT_FALSE(car->gears.empty());
    EXPECT_EQ(car->GetCarFullName(), "HARRIS Meridian '2016");
}
