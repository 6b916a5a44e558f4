/*
 * Follows analytics from the caller to the file. AnalyticsManager takes a text message or typed
 * fields and passes them to AnalyticsBackend, which writes one JSON line per event once the back
 * end is known to be available. Until then events wait in a limited queue, and they are dropped if
 * it turns out to be unavailable. Tests that expect a line at once therefore resolve the
 * dependencies before they log. Scene loads and covered pauses log screen views by the same path.
 */
#include <clocale>
#include <nlohmann/json.hpp>

#include "framework/framework_test.h"
#include "framework/scenes/scene_loader_base.h"
#include "game/services/analytics_backend.h"
#include "game/services/analytics_manager.h"
#include "game/services/local_analytics_test.h"
#include "packages/backend/backend_dependencies.h"
#include "packages/backend/local_mobile_backend.h"

namespace {

using nlohmann::json;

using testing_support::ReadJsonLines;

using AnalyticsTest = testing_support::LocalAnalyticsTest;

// A message is a list of key:value parts parted by semicolons. The value decides the type: plain
// digits give an integer, digits with one point a float, and anything else stays text, as -3 and
// 1.2.3 do here. A part without a colon goes under the key message.
TEST_F(AnalyticsTest, MessagesParseIntoTypedFieldsWithAPointAsTheDecimalMark) {
    // A device whose language writes decimals with a comma must still read "2.5" as two and a half.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A locale that is not installed makes setlocale return null and change nothing, so the loop
    // stops at the first one present. Without any of them the test runs in the previous locale.
    for (const char* comma : {"de_DE.UTF-8", "ru_RU.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, comma)) break;
    std::optional<AnalyticsFields> fields =
        AnalyticsManager::ConvertStringToFields("a:1;b:2.5;c:x;d;e:-3;f:1.2.3;g: 7 ");
    // The previous name was copied into a string because a later setlocale call may overwrite the
    // text it returned. It is restored before the first ASSERT, so a failure cannot leave the
    // comma to later tests.
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_TRUE(fields);
    EXPECT_EQ(std::get<int32_t>(*fields->Find("a")), 1);
    EXPECT_EQ(std::get<float>(*fields->Find("b")), 2.5f);
    EXPECT_EQ(std::get<std::string>(*fields->Find("c")), "x");
    EXPECT_EQ(std::get<std::string>(*fields->Find("message")), "d");
    EXPECT_EQ(std::get<std::string>(*fields->Find("e")), "-3");
    EXPECT_EQ(std::get<std::string>(*fields->Find("f")), "1.2.3");
    EXPECT_EQ(std::get<int32_t>(*fields->Find("g")), 7) << "the value is trimmed";
    EXPECT_FALSE(AnalyticsManager::ConvertStringToFields("a:1;a:2")) << "a key may not repeat";
    // Writing back keeps the order of the fields and the decimal point. The 14 characters cover
    // the first three fields.
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(&*fields).substr(0, 14), "a:1;b:2.5;c:x;");
}

// Both integer widths are written under integer, a double under number, and text under text. A
// bool has no kind of its own and becomes the text True.
TEST_F(AnalyticsTest, EventsReachTheFileWithTheirFieldsInOrderAndTypes) {
    backend::BackendDependencies::Resolve(true);
    const std::string longText(150, 'y');
    AnalyticsManager::Log("Change_Car", AnalyticsFields{{"Name", std::string("Sedan 1990")},
                                                        {"Price", int32_t{3}},
                                                        {"Big", int64_t{5'000'000'000}},
                                                        {"Share", 0.25},
                                                        {"Shown", true},
                                                        {"Long", "  " + longText + "  "}});
    // The longest name that passes has 40 characters. One of 41 is refused with an error and
    // leaves no line, so two events are expected.
    AnalyticsManager::Log(std::string(40, 'n'));
    testing_support::ExpectErrors(1);
    AnalyticsManager::Log(std::string(41, 'n'));
    std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 2u);
    const json& p = events[0]["parameters"];
    EXPECT_EQ(events[0]["event"], "Change_Car");
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0]["name"], "Name");
    EXPECT_EQ(p[0]["text"], "Sedan 1990");
    EXPECT_EQ(p[1]["integer"], 3);
    EXPECT_EQ(p[2]["integer"].get<int64_t>(), 5'000'000'000) << "a 64-bit value passes whole";
    EXPECT_EQ(p[3]["number"], 0.25);
    EXPECT_EQ(p[4]["text"], "True");
    // The text is trimmed before it is cut to 100 characters. The other way round, the two leading
    // spaces would take up room and 98 letters would be left.
    EXPECT_EQ(p[5]["text"], std::string(100, 'y'));
    EXPECT_EQ(events[1]["event"], std::string(40, 'n'));
}

TEST_F(AnalyticsTest, EventsBeforeTheBackEndIsReadyWaitAndAreSentInOrder) {
    // Logs indices 0 to 200, one more than the queue holds.
    for (int i = 0; i < AnalyticsBackend::pending_events_limit + 1; ++i)
        AnalyticsManager::Log("Queued", "Index", int32_t{i});
    EXPECT_EQ(AnalyticsBackend::PendingCount(), AnalyticsBackend::pending_events_limit);
    EXPECT_EQ(testing_support::WarningLines().size(), 1u) << "the 201st is dropped with a warning";
    EXPECT_TRUE(Events().empty());
    backend::BackendDependencies::Check(true);
    // The answer to Check is waited for over one frame before the file is read.
    Frames(1, 0.02);
    std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 200u);
    // Indices 0 to 199 arrive, so a full queue turns away the newest event and keeps the older
    // ones. The plain 200 also ties the test to the limit: changing the constant means changing
    // this.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(events[i]["parameters"][0]["integer"], i);
    AnalyticsManager::Log("After");
    EXPECT_EQ(Events().size(), 201u);
}

// Once the back end is known to be unavailable, new events are dropped as well and not queued;
// otherwise the second Log would leave a count of 1.
TEST_F(AnalyticsTest, AnUnavailableBackEndDropsWhatWaited) {
    AnalyticsManager::Log("Queued");
    backend::BackendDependencies::Resolve(false);
    AnalyticsManager::Log("Later");
    EXPECT_EQ(AnalyticsBackend::PendingCount(), 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(AnalyticsTest, EachSceneChangeLogsOneScreenView) {
    backend::BackendDependencies::Resolve(true);
    engine::Scenes::Register("Garage", [](engine::Scene&) {});
    engine::Scenes::Register("None", [](engine::Scene&) {});
    ASSERT_TRUE(engine::Scenes::Load("Garage"));
    // A scene named None logs no view, so two loads leave one event, Garage's.
    ASSERT_TRUE(engine::Scenes::Load("None"));
    Frames(1, 0.02);
    std::vector<json> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "screen_view");
    EXPECT_EQ(events[0]["parameters"][0]["text"], "game.scene");
    EXPECT_EQ(events[0]["parameters"][1]["name"], "screen_name");
    EXPECT_EQ(events[0]["parameters"][1]["text"], "Garage");
}

TEST_F(AnalyticsTest, ACoveredPauseThatAsksTheOffersLogsTheScreenItStandsForAndAPlainOneLogsNone) {
    backend::BackendDependencies::Resolve(true);
    engine::Scenes::Register("Garage", [](engine::Scene&) {});
    ASSERT_TRUE(engine::Scenes::Load("Garage"));
    Frames(1, 0.02);
    // Shows that loading a scene did log a view, so the 0 expected from the plain pause below
    // cannot come from logging that does not work at all.
    const size_t afterLoad = Events().size();
    struct Case {
        bool asksOffers;
        size_t screensLogged;
    };
    // The overload decides: the one that takes a screen name asks the offers and logs that name,
    // while the one with callbacks alone logs nothing.
    for (Case c : {Case{false, 0}, Case{true, 1}}) {
        // The file keeps growing through the test, so each pass counts from its own start.
        const size_t before = Events().size();
        int changed = 0;
        if (c.asksOffers)
            framework::SceneLoaderBase::SimulateTransition(
                "Arena", [&] { ++changed; }, 0.1f);
        else
            framework::SceneLoaderBase::SimulateTransition([&] { ++changed; }, {}, 0.1f);
        // At most 200 frames of 0.02, or 4 seconds of game time, for a transition of 0.1.
        ASSERT_TRUE(FramesUntil([] { return !framework::SceneLoaderBase::IsLoadingLevel(); }, 0.02, 200));
        EXPECT_EQ(changed, 1);
        std::vector<json> events = Events();
        ASSERT_EQ(events.size() - before, c.screensLogged) << "asks offers: " << c.asksOffers;
        if (c.screensLogged == 0) continue;
        EXPECT_EQ(events.back()["event"], "screen_view");
        EXPECT_EQ(events.back()["parameters"][1]["text"], "Arena") << "the pause's own name, not the scene under it";
    }
    // Arena was never registered as a scene. The pause borrows a name for the log and leaves the
    // active scene as it was.
    EXPECT_EQ(engine::Scenes::Active().Name(), "Garage");
    EXPECT_GE(afterLoad, 1u);
}

}  // namespace
