/*
 * Pins down how the player's progress tree is turned into JSON and back: the exact text of the
 * defaults, the authored tables, and what a partial or older text leaves in place. Most tests
 * build a PlayerProgress in memory, pass it through ToJson or FromJson and compare texts or single
 * fields, with no service, clock or file involved. Others call the small lookup helpers on the
 * records and fix how they treat duplicates, missing names and unreadable values. Comparing whole
 * texts works because fields are written in a fixed order, so equal trees give equal text.
 */
#include <gtest/gtest.h>

#include "engine/storage/record.h"
#include "game/shell/save/player_progress.h"

namespace {

// A byte-for-byte search, so key order, spacing and number format inside a part have to match
// exactly.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(SaveFormat, ATreeWrittenAndReadBackGivesTheSameText) {
    PlayerProgress progress;
    // GetRaceProgress adds the entry when it is missing and returns a reference to it, so the
    // assignment lands in the tree.
    progress.RaceProgressData.GetRaceProgress("Down Scenario").Progress = 4;
    progress.UnlockedCars = {37, 80};
    // Each emplace_back returns the new element, so one line adds a holder and a look inside it.
    // The reference stays good because neither list grows again in this test.
    CarCustomizationData& look = progress.CarCustomizationHolder.emplace_back().CarCustomizations.emplace_back();
    look.carSlot = 2;
    look.rimsN = 3;
    // These fields are optional values; assigning marks them as set. 0.1f has no exact binary
    // form, so it comes back equal only if enough digits are written.
    look.carcolM = Colour{0.25f, 0.5f, 0.1f, 1};
    look.metal = 0.7f;
    look.plate = "CR 24";
    // Fifteen significant digits are more than a float can hold, so this value survives only if it
    // stays a double throughout.
    progress.AdsBundleSave.SetValue("ads_ad_bundle_2", 0.123456789012345);
    progress.SettingsData.EPM = 1;
    progress.RotationStartUtcString = "2027-01-05T09:30:00.0000000Z";

    std::string text = engine::ToJson(progress);
    PlayerProgress read;
    ASSERT_TRUE(engine::FromJson(text, read));
    EXPECT_EQ(engine::ToJson(read), text);
    // Equal texts alone would not notice a field that is lost in both directions, so a few values
    // are checked against what was put in.
    EXPECT_EQ(read.CarCustomizationHolder[0].CarCustomizations[0].carcolM.Value(), (Colour{0.25f, 0.5f, 0.1f, 1}));
    EXPECT_EQ(read.AdsBundleSave.GetValue("ads_ad_bundle_2"), 0.123456789012345);
    EXPECT_EQ(read.SettingsData.EPM.Value(), 1);
}

TEST(SaveFormat, TheDefaultTextIsDeterministicAndSpellsTheSavedForms) {
    std::string text = engine::ToJson(PlayerProgress{});
    EXPECT_EQ(engine::ToJson(PlayerProgress{}), text);
    // The opening is matched as one run of text, which fixes the order of the first fields as well
    // as their values.
    EXPECT_TRUE(text.starts_with(R"({"Version":7,"RaceProgressData":{"raceProgressDatas":[]},)"
                                 R"("InterstitialTimerData":{"FirstTimer":120,"NextTimer":60},)"
                                 R"("CarDamageSettingsData":{"DamageMultiplier":1.0,"CanPullWheels":true},)"
                                 R"("SettingsData":{"customRenderDist":1.0,"customShadowsDist":0.2,)"))
        << text.substr(0, 300);
    // Each part stands for one saved form. An unset optional still writes its zero value, and the
    // bundle sums are floats widened to double, so 0.1f appears as 0.10000000149011612. The last
    // part ends in two braces, the second of which closes the tree, so NewCars130SettingsData must
    // stay the last field.
    for (const char* part : {
             R"("EPM":{"_hasValue":false,"_value":0})",
             R"("ScenarioRacesSettingsData":{"ScenarioVariant":6})",
             R"("ads_ad_bundle_1":0.10000000149011612,"ads_ad_bundle_2":0.20000000298023224,)"
             R"("ads_ad_bundle_3":0.30000001192092896)",
             R"("SessionsCounter":{"Count":-1,"TotalRacesCount":0})",
             R"("CarSpawnSettingsData":{"UnifiedSpawnEnabled":true,"DefaultCar":24})",
             R"("ScreenResolutionVariantData":{"ResolutionVariant":1,"RequireDeviceMb":5000})",
             R"("RotationStartUtcString":"")",
             R"("NewCars130SettingsData":{"Enabled":false}})",
         })
        EXPECT_TRUE(Contains(text, part)) << part;
}

TEST(SaveFormat, DefaultTablesHoldTheirAuthoredValues) {
    PlayerProgress progress;

    const auto& duel = progress.BotSettingsData.botSettings;
    // Stops the test on a wrong size, because the rows below index the list up to 9.
    ASSERT_EQ(duel.size(), 10u);
    // One expected row for a sampled level; the values that the sampled bots share are checked
    // directly in the loop.
    struct DuelRow {
        int level;
        float maxSpeed, torque, acceleration;
    };
    // The first rival is one the default saloon overtakes at full throttle; each level's is at least as fast.
    for (DuelRow row : {DuelRow{0, 140, 600, 20}, DuelRow{1, 150, 700, 15}, DuelRow{4, 175, 900, 15},
                        DuelRow{5, 180, 900, 20}, DuelRow{9, 250, 800, 15}}) {
        const BotSettings& bot = duel[static_cast<size_t>(row.level)];
        EXPECT_EQ(bot.ScenarioLevel, row.level);
        EXPECT_EQ(bot.MaxSpeed, row.maxSpeed);
        EXPECT_EQ(bot.MotorTorque, row.torque);
        EXPECT_EQ(bot.StartAcceleration, row.acceleration);
        // A duel bot's threshold equals its own top speed, 140 for level 0, while the steer limit
        // itself is switched off.
        EXPECT_EQ(bot.SteerLimitSpeedThreshold, row.maxSpeed);
        EXPECT_FALSE(bot.UseSteerLimit);
        EXPECT_EQ(bot.StabilityTorque, 5000);
        EXPECT_EQ(bot.HighSpeedSteeAngle, 10);
    }
    // Equal neighbours are allowed here; only a drop in speed from one level to the next fails.
    for (size_t level = 1; level < duel.size(); ++level)
        EXPECT_GE(duel[level].MaxSpeed, duel[level - 1].MaxSpeed) << "level " << level;

    const auto& levels = progress.MultipleBotSettingsData.multipleBotsLevelHolder.levelSettings;
    ASSERT_EQ(levels.size(), 25u);
    std::vector<size_t> botsPerLevel;
    for (const auto& level : levels) botsPerLevel.push_back(level.botSettings.size());
    // The sizes are compared as one list, so a moved bot shows up even if the total stays the
    // same. The last entry, 5, is the pack whose final bot, index 4, is checked below.
    EXPECT_EQ(botsPerLevel,
              (std::vector<size_t>{2, 3, 2, 2, 2, 4, 3, 3, 5, 4, 3, 2, 4, 5, 5, 2, 3, 4, 3, 5, 4, 4, 5, 4, 5}));
    // The first pack is one the default saloon passes at full throttle; each level's leader is at least as fast as
    // the one before, and the rest of a pack follow it, each a step slower and weaker.
    const BotSettings& leader = levels[0].botSettings[0];
    EXPECT_EQ(leader.MaxSpeed, 130);
    EXPECT_EQ(leader.MotorTorque, 600);
    EXPECT_EQ(leader.StartAcceleration, 20);
    EXPECT_TRUE(leader.UseSteerLimit);
    EXPECT_EQ(leader.SteerLimitSpeedThreshold, 110);
    EXPECT_EQ(leader.HighSpeedSteeAngle, 6);
    EXPECT_EQ(leader.ScenarioLevel, 0);
    EXPECT_EQ(leader.StuckTimeRequired, 0.5f);
    EXPECT_FALSE(leader.UseStabilityTorque);
    // The last bot of the last pack, and so the slowest of that pack by the rule checked in the
    // loop below.
    const BotSettings& fifth = levels[24].botSettings[4];
    EXPECT_EQ(fifth.MaxSpeed, 210);
    EXPECT_EQ(fifth.MotorTorque, 800);
    EXPECT_EQ(fifth.StartAcceleration, 25);
    for (size_t level = 0; level < levels.size(); ++level) {
        const auto& pack = levels[level].botSettings;
        // Level 0 has nothing before it, and since level is unsigned, level - 1 would wrap round
        // to a huge index there.
        if (level > 0) {
            EXPECT_GE(pack.front().MaxSpeed, levels[level - 1].botSettings.front().MaxSpeed) << "level " << level;
        }
        for (size_t bot = 1; bot < pack.size(); ++bot)
            EXPECT_LT(pack[bot].MaxSpeed, pack[bot - 1].MaxSpeed) << "level " << level << ", bot " << bot;
    }

    const auto& distances = progress.MultipleBotsFinishDistance.Distance;
    // One finish distance for each of the 25 levels; a change to the number of levels has to
    // change both tables.
    ASSERT_EQ(distances.size(), 25u);
    EXPECT_EQ(distances[5], 700);
    EXPECT_EQ(distances[17], 850);
    EXPECT_EQ(distances[24], 800);

    const auto& triggers = progress.InterstitialTriggersData.Triggers;
    ASSERT_EQ(triggers.size(), 8u);
    EXPECT_EQ(triggers.front().Source, "main_to_map");
    EXPECT_EQ(triggers[3].Source, "auto_respawn");
    EXPECT_EQ(triggers.back().Source, "fail");
    for (const auto& trigger : triggers) EXPECT_TRUE(trigger.CooldownEnabled && trigger.Frequency == 0);
    // A fresh entry has its cooldown off, so the true values above come from the authored table
    // and not from the struct's default.
    EXPECT_FALSE(InterstitialTriggerEntryData{}.CooldownEnabled);

    const auto& events = progress.TimeLimitedEventsData.Events;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].EventName, "SURVIVAL RUN");
    EXPECT_EQ(events[0].LevelsOrder.size(), 25u);
    EXPECT_EQ(events[0].LevelsOrder[4], 15);
    EXPECT_EQ(events[1].RecomendedCarID, 57);
    // The whole order is compared because it is the sequence that matters: the same ten levels in
    // another order would be a different event.
    EXPECT_EQ(events[1].LevelsOrder, (std::vector<int>{0, 8, 3, 5, 2, 6, 1, 7, 4, 9}));
    EXPECT_EQ(events[2].ScenarioName, "Accident Scenario_Crazy Driver");
    EXPECT_EQ(events[3].DurationString, "1.00:00:00");
    EXPECT_TRUE(events[3].comingSoon);
    // The tree keeps the length as text in DurationString, while Duration() gives it as a chrono
    // value that can be compared with days.
    EXPECT_EQ(events[0].Duration(), std::chrono::days(2));

    const auto& roads = progress.StraightScenarioSettingsData.SettingsData;
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[0].Name, "EndlesCity");
    EXPECT_EQ(roads[0].Distance, (std::vector<float>{600, 1000, 1700, 2500, 3000})) << "every level has a finish";
    EXPECT_EQ(roads[1].DistanceBetweenTraffic, 80);
    EXPECT_EQ(roads[1].Time, (std::vector<float>{25, 35, 40, 40, 40}));
    // A newly made entry has defaults of its own, apart from the two authored roads; an entry read
    // from a text that lacks these keys starts from them.
    StraightScenarioSettingsData::Settings fresh;
    EXPECT_EQ(fresh.LanesSpeed, (std::vector<float>{10, 12, 15}));
    EXPECT_EQ(fresh.MaxCarsInOneLine, 2);

    // The default list has 62 slots, fewer than the 82 that the service asks for, so growing it at
    // load is the normal case.
    EXPECT_EQ(progress.SlotsConfig.slots, std::vector<int>(62, 0));
    EXPECT_EQ(progress.SlotsConfig.credits, 1000000);
    EXPECT_EQ(CarCustomizationData{}.plate, "ZAVAV");
    EXPECT_EQ(ScenarioCutsceneShowedData{}.Level_number, -1);
}

TEST(SaveFormat, MissingKeysKeepTheirDefaultsAndStoredArraysReplaceWhole) {
    PlayerProgress read;
    // One text covers five cases: a record with a key missing, a list shorter than its default, a
    // list entry with keys missing, a null entry, and a key that the tree does not know, which is
    // passed over without failing the read.
    ASSERT_TRUE(engine::FromJson(R"({"SessionsCounter": {"TotalRacesCount": 5},
                                     "SlotsConfig": {"slots": [3, 4]},
                                     "TimeLimitedEventsData": {"Events": [{"EventName": "ONE"}]},
                                     "CarCustomizationHolder": [null, {"carIndex": 9}],
                                     "SomethingNew": 1})",
                                 read));
    EXPECT_EQ(read.SessionsCounter.Count, -1);
    EXPECT_EQ(read.SessionsCounter.TotalRacesCount, 5);
    // The two stored slots stand alone; they are not laid over the 62 default ones.
    EXPECT_EQ(read.SlotsConfig.slots, (std::vector<int>{3, 4}));
    EXPECT_EQ(read.SlotsConfig.credits, 1000000);
    ASSERT_EQ(read.TimeLimitedEventsData.Events.size(), 1u);
    // The four default events are gone, and the single stored one takes its order from a fresh
    // entry. Had it been read over the default event in the same place, it would have 25 levels.
    EXPECT_EQ(read.TimeLimitedEventsData.Events[0].LevelsOrder.size(), 10u) << "a fresh entry's default";
    EXPECT_TRUE(read.TimeLimitedEventsData.IsEnabled);
    ASSERT_EQ(read.CarCustomizationHolder.size(), 2u) << "a null record still exists after loading";
    EXPECT_EQ(read.CarCustomizationHolder[1].carIndex, 9);
    EXPECT_EQ(read.BotSettingsData.botSettings.size(), 10u);

    // Grows the list from 2 to 82, keeping the stored slots in front and filling the rest with 0.
    read.SlotsConfig.EnsureSlotsCapacity(82);
    ASSERT_EQ(read.SlotsConfig.slots.size(), 82u);
    EXPECT_EQ(read.SlotsConfig.slots[0], 3);
    EXPECT_EQ(read.SlotsConfig.slots[1], 4);
    EXPECT_EQ(read.SlotsConfig.slots[81], 0);
    read.SlotsConfig.EnsureSlotsCapacity(10);
    EXPECT_EQ(read.SlotsConfig.slots.size(), 82u) << "never shrinks";
}

TEST(SaveFormat, LookupsTakeTheFirstEntryAndAddWhatTheyMustCreate) {
    PlayerProgress progress;
    RaceProgressData& created = progress.RaceProgressData.GetRaceProgress("Extreme Track");
    EXPECT_EQ(created.Progress, 0);
    created.Progress = 3;
    // Addresses are compared, not contents: the second lookup must return the same entry and not
    // an equal new one.
    EXPECT_EQ(&progress.RaceProgressData.GetRaceProgress("Extreme Track"), &created);
    EXPECT_EQ(progress.RaceProgressData.raceProgressDatas.size(), 1u);
    EXPECT_NE(&progress.RaceProgressData.GetRaceProgress("extreme track"), &created) << "names are case-sensitive";

    AdsBundleSave& sums = progress.AdsBundleSave;
    EXPECT_EQ(sums.GetValue("never"), 0);
    // Filled directly to get two entries with the same name, since SetValue overwrites the first
    // match instead of adding another.
    sums._bundles = {{"a", 1}, {"a", 2}};
    sums.SetValue("a", 5);
    EXPECT_EQ(sums._bundles[0].Value, 5);
    EXPECT_EQ(sums._bundles[1].Value, 2) << "a later duplicate is never touched";
    // No entry has this name yet, so SetValue has to add one.
    sums.SetValue("b", 7);
    EXPECT_EQ(sums.GetValue("b"), 7);
    // The default is a float widened to double, 0.30000001192092896, so comparing it with the
    // double 0.3 would fail.
    EXPECT_EQ(progress.AdsBundleData.GetValue("ads_ad_bundle_3"), static_cast<double>(0.3f));
    EXPECT_EQ(progress.AdsBundleData.GetValue("ads_ad_bundle_4"), 0);

    CarUnlockProgressDataHolder& watched = progress.CarUnlockProgressDataHolder;
    EXPECT_EQ(watched.GetUnlockProgressData(37), nullptr);
    watched.AddUnlockProgressData({.CarId = 37, .WatchedAdCount = 1});
    // A second record for the same car does not change what a lookup finds: the count stays 1.
    watched.AddUnlockProgressData({.CarId = 37, .WatchedAdCount = 2});
    EXPECT_EQ(watched.GetUnlockProgressData(37)->WatchedAdCount, 1);

    CarRewardUnlockDataHolder prices({{12, 3}, {12, 5}});
    // Two prices for car 12, and the first one, 3, is the one that counts.
    EXPECT_EQ(prices.GetRewardUnlockData(12)->RequiredAdCount(), 3);
    EXPECT_EQ(prices.GetRewardUnlockData(13), nullptr);

    RateUsProgressData rate{.ShowsCounter = 2, .LevelStartTriggerCount = 4, .CarUnlockedTriggerCount = 1};
    // Resets the trigger counts but keeps how often the player was asked, so ShowsCounter stays at
    // 2.
    rate.ClearTriggerProgress();
    EXPECT_EQ(rate.ShowsCounter, 2);
    EXPECT_EQ(rate.LevelStartTriggerCount + rate.CarUnlockedTriggerCount, 0);
}

TEST(SaveFormat, ACooldownDeadlineIsWrittenAsItStandsAndAnUnreadableOneIsNoCooldown) {
    CarAdCooldownDataHolder cooldowns;
    // The deadline carries its own offset: 18:00:30 at +03:00 is 15:00:30 in UTC. It must be
    // written back with that offset and not turned into a Z time.
    Instant deadline = *ParseInstant("2027-03-01T18:00:30.0000000+03:00");
    cooldowns.SetCooldownDeadline(12, deadline);
    EXPECT_EQ(cooldowns.Entries[0].DeadlineString, "2027-03-01T18:00:30.0000000+03:00");
    Instant read;
    ASSERT_TRUE(cooldowns.TryGetCooldownDeadline(12, read));
    EXPECT_EQ(read, deadline);
    // Setting the same car again overwrites its entry, so the list still holds one, and a UTC
    // instant is written with a Z.
    cooldowns.SetCooldownDeadline(12, UtcInstant(std::chrono::sys_days(std::chrono::year(2027) / 1 / 1)));
    EXPECT_EQ(cooldowns.Entries.size(), 1u);
    EXPECT_EQ(cooldowns.Entries[0].DeadlineString, "2027-01-01T00:00:00.0000000Z");

    cooldowns.Entries.push_back({.CarId = 5, .DeadlineString = "next tuesday"});
    EXPECT_FALSE(cooldowns.TryGetCooldownDeadline(5, read));
    // read still held the first deadline before this call. A failed lookup resets it, so a caller
    // who ignores the result does not see a stale time.
    EXPECT_EQ(read, Instant{});
    EXPECT_FALSE(cooldowns.TryGetCooldownDeadline(6, read));
}

TEST(SaveFormat, AClearedOptionalValueWritesUnsetAndZero) {
    CarCustomizationData look;
    look.rimcolor = Colour{1, 0.5f, 0, 1};
    look.distf = 0.25f;
    // Clear has to drop the value as well as the flag; a colour left behind would make the text
    // differ from that of an untouched record.
    look.rimcolor.Clear();
    look.distf.Clear();
    std::string text = engine::ToJson(look);
    EXPECT_TRUE(Contains(text, R"("rimcolor":{"_hasValue":false,"_value":{"r":0.0,"g":0.0,"b":0.0,"a":0.0}})"));
    EXPECT_TRUE(Contains(text, R"("distf":{"_hasValue":false,"_value":0.0})"));
    EXPECT_EQ(text, engine::ToJson(CarCustomizationData{}));
    // Reading an unset value throws, so code that may meet one has to ask HasValue first.
    EXPECT_THROW((void)look.distf.Value(), std::logic_error);
    OptionalSerializableValue<int> set(4);
    EXPECT_TRUE(set.HasValue());
    EXPECT_EQ(static_cast<int>(set), 4);
}

TEST(SaveFormat, TheWholeTreeIsWrittenAlikeByBothWriters) {
    PlayerProgress progress;
    // The values are picked to strain number and text output: a float without an exact form, a
    // plate with a two-byte UTF-8 letter and, after the loop, a third as a double.
    for (int car = 0; car < 5; ++car) {
        CarCustomizationHolder& holder = progress.CarCustomizationHolder.emplace_back();
        holder.carIndex = car;
        CarCustomizationData& look = holder.CarCustomizations.emplace_back();
        look.neon = Colour{0, 1, 0.5f, 0.75f};
        look.shinesVisible = 0.3f;
        look.plate = "ÄB 12";
    }
    progress.AdsBundleSave.SetValue("ads_ad_bundle_1", 1.0 / 3);
    std::string direct = engine::ToJson(progress);
    // The same Fields function is run by the direct writer and by the one that builds a tree
    // first, so the two must agree byte for byte. EXPECT_TRUE with == keeps a failure from
    // printing both whole texts, as EXPECT_EQ would.
    EXPECT_TRUE(direct == engine::detail::WriteRecordThroughTree([&](engine::Record& r) { progress.Fields(r); }));
    PlayerProgress fromPretty;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(progress, true), fromPretty));
    EXPECT_TRUE(engine::ToJson(fromPretty) == direct) << "the pretty text holds the same tree";
}
