// The level driver's care for the HUD and the sound around the car it spawns: the pitch readout that off-roaders
// show beside the dashboard, the brand logo on the car-change cover, the quiet under the showroom, and a car it cannot
// spawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/showroom/showcase_stats.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/audio/bus.h"
#include "game/level/cameras/camera_range.h"
#include "game/level/replay/run_recorder.h"
#include "game/shell/catalogue/car_catalogue.h"
#include "game/shell/catalogue/car_display_tables.h"

using namespace engine;

namespace {

// Drives car changes through the level driver and checks what surrounds the car: the pitch
// readout, the brand cover, the HUD, the sound mixer and the fallback car. A change runs over
// several frames, so tests start it, look at the state under the cover, then step frames until
// IsChangingCar turns false and look again. Driver, showroom, HUD, recorder and mixer are reached
// through shared instances. The numbers here are catalogue ids, picked for the kind of car they
// name.
constexpr int kSaloon = 24;
constexpr int kOffRoader = 57;
constexpr int kSixWheelTruck = 74;
constexpr int kElectricCityCar = 13;
constexpr int kRetiredCar = 99;  ///< no car of the catalogue

class LevelDriverTest : public testing_support::CameraRange {
protected:
    static gameplayManager& Driver() { return *gameplayManager::instance; }
    static Object& PitchView() { return *GameplayUiHolder::Instance->JeepPitchDegreesView; }
    /// The showroom's load button, run to the end of the change.
    static void LoadNewCar(int id) {
        Driver().loadNewCar(id);
        // The limit of 600 frames keeps a change that never ends from hanging the test; the checks
        // that follow then fail instead. The extra frame after the loop lets the HUD react to the
        // finished change.
        for (int frame = 0; frame < 600 && gameplayManager::IsChangingCar(); ++frame) Loop::Frame(kFrame);
        Loop::Frame(kFrame);
    }
};

}  // namespace

TEST_F(LevelDriverTest, ThePitchReadoutShowsForOffRoadCarsOnlyThroughEveryChange) {
    ASSERT_TRUE(GameplayUiHolder::Instance->JeepPitchDegreesView);
    EXPECT_FALSE(PitchView().ActiveSelf()) << "the first car, a saloon, is a road car";
    struct Case {
        int car;
        bool offRoad;
    };
    // Road and off-road cars alternate, starting from a road car, so each change has to flip the
    // readout and a stale state cannot pass.
    const Case changes[] = {{kOffRoader, true}, {kElectricCityCar, false}, {kSixWheelTruck, true}, {kSaloon, false}};
    for (const Case& change : changes) {
        SCOPED_TRACE(change.car);
        // The car's record is checked first, so a changed catalogue entry is not mistaken for a
        // fault in the HUD.
        ASSERT_EQ(Resources::Load<CarData>(CarCatalogue::RecordPath(change.car))->isOffroad, change.offRoad);
        LoadNewCar(change.car);
        EXPECT_EQ(PitchView().ActiveSelf(), change.offRoad);
    }
}

TEST_F(LevelDriverTest, ThePitchReadoutStandsClearOfTheDashboard) {
    LoadNewCar(kOffRoader);
    Loop::Frame(kFrame);
    // Both elements must really be on screen, since a hidden one would make the overlap check
    // meaningless.
    ASSERT_TRUE(PitchView().ActiveInHierarchy());
    Object* dashboard = FindByName("Dashboard");
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(dashboard->ActiveInHierarchy());
    const Rect pitch = PitchView().Get<RectTransform>()->ScreenArea();
    const Rect panel = dashboard->Get<RectTransform>()->ScreenArea();
    // A collapsed rectangle would overlap nothing and let the test pass for the wrong reason.
    ASSERT_GT(pitch.max.x - pitch.min.x, 0);
    ASSERT_GT(panel.max.y - panel.min.y, 0);
    // Two rectangles overlap when their ranges cross on both axes. The comparisons are strict, so
    // touching edges do not count: 0..10 and 10..20 stay clear of each other.
    const bool overlap = pitch.min.x < panel.max.x && panel.min.x < pitch.max.x && pitch.min.y < panel.max.y &&
                         panel.min.y < pitch.max.y;
    EXPECT_FALSE(overlap) << "pitch " << pitch.min.x << ".." << pitch.max.x << " x " << pitch.min.y << ".."
                          << pitch.max.y << ", dashboard " << panel.min.x << ".." << panel.max.x << " x " << panel.min.y
                          << ".." << panel.max.y;
}

TEST_F(LevelDriverTest, TheCarChangeCoverShowsTheComingCarsBrand) {
    std::shared_ptr<CarBrandSpriteData> logos = GameDataProvider::GetCarBrandSpriteData();
    ASSERT_TRUE(logos);
    for (int car : {kOffRoader, kElectricCityCar}) {
        SCOPED_TRACE(car);
        CarBrandNames brand = Resources::Load<CarData>(CarCatalogue::RecordPath(car))->CarBrand;
        // No frame is run before the checks below, so the cover and its logo must be up by the
        // time this call returns.
        Driver().loadNewCar(car);
        ASSERT_TRUE(Driver().brandCarImage);
        EXPECT_TRUE(Driver().loadCarUI->ActiveSelf());
        EXPECT_TRUE(Driver().brandCarImage->Owner().ActiveInHierarchy());
        EXPECT_EQ(Driver().brandCarImage->texture, Resources::Load<Texture>(logos->GetBrandSprite(brand)));
        // Without this, a missing logo on both sides would compare equal and pass.
        ASSERT_TRUE(Driver().brandCarImage->texture);
        // The change is finished before the next car is asked for, so each brand is tested on a
        // change of its own.
        for (int frame = 0; frame < 600 && gameplayManager::IsChangingCar(); ++frame) Loop::Frame(kFrame);
        EXPECT_FALSE(Driver().loadCarUI->ActiveSelf());
    }
}

TEST_F(LevelDriverTest, TheShowroomsDriveButtonLeavesTheHudCoveredUntilTheNewCarStands) {
    Object& hud = GameplayUiHolder::Instance->Owner();
    // The order is that of a player: open the showroom, pick a car, press load. Loading closes the
    // showroom and starts the change in the same call.
    Driver().clickOpenSelectCar();
    ASSERT_TRUE(showcaseStats::instance);
    showcaseStats::instance->selectCar(kSaloon);
    showcaseStats::instance->clickLoadCar();
    EXPECT_FALSE(showcaseStats::instance->IsOpen());
    EXPECT_TRUE(gameplayManager::IsChangingCar());
    EXPECT_TRUE(Driver().loadCarUI->ActiveSelf());
    // Closing the showroom normally gives the HUD back, but here that has to wait for the end of
    // the change.
    EXPECT_FALSE(hud.ActiveSelf()) << "the HUD stays under the cover while the car changes";
    for (int frame = 0; frame < 600 && gameplayManager::IsChangingCar(); ++frame) Loop::Frame(kFrame);
    EXPECT_TRUE(hud.ActiveSelf());
    EXPECT_FALSE(Driver().loadCarUI->ActiveSelf());
}

TEST_F(LevelDriverTest, TheChangeCarButtonOpensNoShowroomWhileARunIsRecorded) {
    ASSERT_TRUE(runRecorder::instance);
    showcaseStats& showroom = *Driver().carSelection;
    // The same call starts and ends a take; the second call further down stops it.
    runRecorder::instance->startRecord();
    Run(0.2);
    Driver().clickOpenSelectCar();
    Run(0.1);
    EXPECT_FALSE(showroom.IsOpen());
    // Game time must keep its full speed, as the recording goes on through the refused click.
    EXPECT_EQ(Time::Scale(), 1) << "the take runs on";
    runRecorder::instance->startRecord();  // pressed again: the take ends and is kept
    Run(0.1);
    Driver().clickOpenSelectCar();
    EXPECT_TRUE(showroom.IsOpen());
    // Closed again so that the test does not end with the showroom open.
    showroom.Close();
}

TEST_F(LevelDriverTest, TheShowroomSilencesTheLevelUntilItClosesOrTheNewCarStands) {
    ASSERT_TRUE(Bus::instance);
    Bus& mixer = *Bus::instance;
    const float playersVolume = mixer.volumeSaved;
    // If the player's volume were already at the mute level, silence and restored sound could not
    // be told apart.
    ASSERT_GT(playersVolume, Bus::MuteDecibels);
    std::vector<std::string> told;
    // The mixer serves as the listeners' key, by which they are removed at the end. The callbacks
    // write to a local list, so they must not outlive this test.
    gameplayManager::OnShowCarSelection.Add(&mixer, [&] { told.push_back("show"); });
    gameplayManager::OnHideCarSelection.Add(&mixer, [&] { told.push_back("hide"); });
    struct Case {
        const char* way;
        bool driveANewCar;
    };
    // The showroom can be left in two ways, and the sound returns at different moments: at once on
    // closing, but only after the change when a new car is loaded.
    for (Case leave : {Case{"closed", false}, Case{"drove off", true}}) {
        SCOPED_TRACE(leave.way);
        // The list is emptied for each way out, so the events of the first do not count for the
        // second.
        told.clear();
        Driver().clickOpenSelectCar();
        Run(0.1);
        EXPECT_EQ(mixer.busVolume, Bus::MuteDecibels);
        EXPECT_EQ(mixer.busNoPitchVolume, Bus::MuteDecibels);
        if (leave.driveANewCar) {
            showcaseStats::instance->selectCar(kSaloon);
            showcaseStats::instance->clickLoadCar();
            EXPECT_EQ(mixer.busVolume, Bus::MuteDecibels) << "silent under the change's cover";
            for (int frame = 0; frame < 600 && gameplayManager::IsChangingCar(); ++frame) Loop::Frame(kFrame);
        } else {
            showcaseStats::instance->Close();
        }
        EXPECT_EQ(mixer.busVolume, playersVolume);
        EXPECT_EQ(mixer.busNoPitchVolume, playersVolume);
        // Exactly one event of each kind, in this order. A second hide at the end of the change
        // would fail here.
        EXPECT_EQ(told, (std::vector<std::string>{"show", "hide"}));
    }
    // The callbacks refer to the list above, which is gone once the test returns.
    gameplayManager::OnShowCarSelection.RemoveAll(&mixer);
    gameplayManager::OnHideCarSelection.RemoveAll(&mixer);
}

TEST_F(LevelDriverTest, ACarThereIsNoTemplateOfIsLoggedAndTheDefaultCarDriven) {
    // The error is announced beforehand, because the failed load is meant to log one.
    testing_support::ExpectErrors(1);
    config::curcar = kRetiredCar;
    Object& car = ChangeCar();
    // The stored choice is corrected as well, so later code that reads it does not ask for the
    // absent car again.
    EXPECT_EQ(config::curcar, kSaloon);
    ASSERT_TRUE(gameplayManager::HasPlayerCar());
    // The origin tells which template the car was made from, so this proves the car itself and not
    // just the stored id.
    EXPECT_EQ(car.Origin(), Resources::FindTemplate("gameplay/car" + std::to_string(kSaloon)));
    // The count is asserted before the first line is read, so an empty log cannot be indexed.
    ASSERT_EQ(testing_support::ErrorLines().size(), 1u);
    EXPECT_NE(testing_support::ErrorLines()[0].find("gameplay/car99"), std::string::npos);
}
