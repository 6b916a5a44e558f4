/*
 * Checks the framework's small helpers one by one: state machine, observable value, shuffles and
 * weighted picks, text and time formatting, stored time stamps, the install identifier, MD5 and
 * animator clip lookup. Random results are pinned in one of two ways: by seeding the shared
 * generator and comparing runs, or by choosing inputs whose outcome holds for whatever is drawn.
 * Several tests change state shared by the whole process, such as the clock, the screen size, the
 * preferences and the buffer of named variables. The plain tests have no fixture to undo that, so
 * they put back or remove such values themselves.
 */
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <set>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/os/screen.h"
#include "engine/scene/object.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "framework/framework_test.h"
#include "framework/localisation/language.h"
#include "framework/utils/animator_utils.h"
#include "framework/utils/collection_utils.h"
#include "framework/utils/framework_utils.h"
#include "framework/utils/md5.h"
#include "framework/utils/observable_value.h"
#include "framework/utils/state_machine.h"

using namespace framework;

namespace {
enum class Cell { Ready, Claimed, Waiting };
}  // namespace

TEST(SmallUtilities, AStateMachineExitsBeforeEveryEntry) {
    std::vector<std::string> log;
    // The lambdas capture `name` by value because they outlive this call, while `log` is shared by
    // reference so that entries and exits land in one sequence.
    auto state = [&](Cell key, std::string name) {
        return std::make_shared<ActionState<Cell>>(
            key, [&log, name] { log.push_back("+" + name); }, [&log, name] { log.push_back("-" + name); });
    };
    // Two states share the key Claimed. The log shows "B" and not "B2", so the first state given
    // for a key is the one used.
    StateMachine<Cell> machine({state(Cell::Ready, "A"), state(Cell::Claimed, "B"), state(Cell::Claimed, "B2")});
    EXPECT_THROW(machine.CurrentState(), std::logic_error);
    machine.Enter(Cell::Ready);
    machine.Enter(Cell::Claimed);
    // Entering the current state again is not skipped: it exits and re-enters, which adds "-B" and
    // "+B" to the log.
    machine.Enter(Cell::Claimed);
    EXPECT_EQ(log, (std::vector<std::string>{"+A", "-A", "+B", "-B", "+B"}));
    // The exit runs before the missing key is noticed. After the throw "-B" is the last entry, yet
    // CurrentState still answers Claimed, so a caller that catches this holds a state whose exit
    // action has already run.
    EXPECT_THROW(machine.Enter(Cell::Waiting), std::logic_error);
    EXPECT_EQ(log.back(), "-B");
    EXPECT_EQ(machine.CurrentState(), Cell::Claimed);
}

TEST(SmallUtilities, AnObservableTellsOnlyRealChanges) {
    ObservableValue<int> counter;
    std::vector<std::pair<int, int>> told;
    // There is no tracked owner here, so the address of `told` serves as the key of the
    // subscription.
    counter.OnChanged.Add(static_cast<engine::Tracked*>(nullptr), &told,
                          [&](int from, int to) { told.emplace_back(from, to); });
    EXPECT_THROW(counter.Value(), std::logic_error);
    // The first assignment fills an empty value and tells nobody, as there is no old value to pass
    // on. Of the three assignments, just the step from 0 to 5 is reported; the repeated 5 is no
    // change.
    counter = 0;
    EXPECT_TRUE(counter.HasValue());
    counter = 5;
    counter = 5;
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{0, 5}}));
    // Built with a value, the flag already has something to change from, so its very first
    // assignment is reported.
    ObservableValue<bool> flag(true);
    bool heard = false;
    flag.OnChanged.Add(static_cast<engine::Tracked*>(nullptr), &heard,
                       [&](bool from, bool to) { heard = from && !to; });
    flag = false;
    EXPECT_TRUE(heard);
}

TEST(SmallUtilities, ShufflesAndPicksDrawFromTheSeededGenerator) {
    engine::Random::Seed(7);
    std::vector<int> first = Utils::Shuffle(std::vector<int>{1, 2, 3, 4, 5, 6});
    engine::Random::Seed(7);
    std::vector<int> again = Utils::Shuffle(std::vector<int>{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(first, again);
    // Sorting a copy back to 1..6 shows that the shuffle neither loses nor repeats an element.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    std::vector<int> one{9};
    Utils::ShuffleThis(one);
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(Utils::CopyAndRemoveAt(std::vector<char>{'a', 'b', 'c'}, 1), (std::vector<char>{'a', 'c'}));
    // Index 3 is one past the end. It removes nothing and gives back an equal copy instead of
    // throwing.
    EXPECT_EQ(Utils::CopyAndRemoveAt(std::vector<char>{'a', 'b', 'c'}, 3), (std::vector<char>{'a', 'b', 'c'}));
    EXPECT_EQ(Utils::CopyAndAddToEnd(std::vector<char>{}, 'x'), std::vector<char>{'x'});

    std::vector<int> odd{1, 3, 5};
    // 7 is the sole odd element, so it must come back wherever the random search starts.
    EXPECT_EQ(Utils::GetRandomElement(std::vector<int>{2, 4, 7, 8}, [](int v) { return v % 2 == 1; }), 7);
    // No element is even, so the condition cannot be met. The result is still a valid index, which
    // means a caller can't tell from it whether the element matched.
    int start = Utils::GetRandomIndex(odd, [](int v) { return v % 2 == 0; });
    EXPECT_GE(start, 0);
    EXPECT_LT(start, 3);
    // With an empty list there is no index to fall back on, so the call throws even though the
    // condition accepts everything.
    EXPECT_THROW(Utils::GetRandomIndex(std::vector<int>{}, [](int) { return true; }), std::invalid_argument);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(engine::EnumName(Utils::GetRandomEnum<Language>()).empty());
}

TEST(SmallUtilities, CopiesAreNewAndAnInPlaceShuffleKeepsItsList) {
    engine::Random::Seed(11);
    const std::vector<int> sorted{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> list = sorted;
    std::vector<int> copy = Utils::Shuffle(list, true);
    EXPECT_EQ(list, sorted) << "a copy was asked for";
    EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), sorted.begin()));
    // Seeding again with 11 repeats the draws made for the copy, so the in-place shuffle must
    // reach the same order from the same sorted start.
    engine::Random::Seed(11);
    std::vector<int> inPlace = Utils::Shuffle(list, false);
    EXPECT_EQ(list, copy) << "the same draws shuffle the list itself";
    EXPECT_EQ(inPlace, list);

    EXPECT_EQ(Utils::CopyArray(sorted), sorted);
    EXPECT_EQ(Utils::CopyList(std::deque<char>{'a', 'b'}), (std::vector<char>{'a', 'b'}));
    std::vector<float> weights{1.5f, -2, 3};
    ArrayExtensions::ResetArray(weights);
    EXPECT_EQ(weights, (std::vector<float>{0, 0, 0}));
}

class RandomChildTest : public testing_support::EngineTest {};

TEST_F(RandomChildTest, ARandomChildIsTheFirstTheSelectorTakesFromARandomStart) {
    engine::Object& container = engine::NewObject("container");
    // A container without children gives null, the same answer as a selector that refuses every
    // child.
    EXPECT_EQ(Utils::GetRandomElement(container, [](engine::Object& child) { return &child; }), nullptr);
    for (const char* name : {"a", "b", "c", "d"}) engine::NewObject(name, &container);
    auto onlyC = [](engine::Object& child) { return child.name == "c" ? &child : nullptr; };
    // The start is random, yet each draw has to walk on, past the end of the children if needed,
    // until it reaches "c".
    for (int draw = 0; draw < 8; ++draw) EXPECT_EQ(Utils::GetRandomElement(container, onlyC)->name, "c");
    auto none = [](engine::Object&) -> engine::Object* { return nullptr; };
    EXPECT_EQ(Utils::GetRandomElement(container, none), nullptr);
    std::set<std::string> seen;
    // With even draws, the chance that 64 of them miss one of the four children is about 4 ×
    // 0.75^64, or 4 in 100 million.
    for (int draw = 0; draw < 64; ++draw)
        seen.insert(Utils::GetRandomElement(container, [](engine::Object& child) { return &child; })->name);
    EXPECT_EQ(seen.size(), 4u) << "every child can be the start";
}

TEST(SmallUtilities, WeightedChoicesFollowTheirWeights) {
    // No weights means no index, which is reported as -1, so callers must test for it before
    // indexing.
    EXPECT_EQ(WeightedRandom::RandomW({}), -1);
    EXPECT_EQ(WeightedRandom::RandomW({5}), 0);
    // Each entry is the running sum divided by the total of 4: 1/4, (1+0)/4 and (1+0+3)/4. A zero
    // weight repeats the entry before it and so has a range of no width.
    std::vector<float> lookups = WeightedRandom::CalcLookups({1, 0, 3});
    EXPECT_EQ(lookups, (std::vector<float>{0.25f, 0.25f, 1.0f}));
    struct Case {
        float needle;
        int index;
    };
    // A draw exactly on a boundary takes the index where the halving search meets it.
    for (Case c : {Case{0, 0}, Case{0.2f, 0}, Case{0.25f, 1}, Case{0.3f, 2}, Case{1, 2},
                   Case{1.5f, 2}})  // above the last weight: the last index
        EXPECT_EQ(WeightedRandom::BinarySearch(lookups, c.needle), c.index) << c.needle;
    // When all weights are zero there are no shares to tell apart, and the search settles on the
    // middle index, 2 of 0 to 4.
    EXPECT_EQ(WeightedRandom::BinarySearch(WeightedRandom::CalcLookups({0, 0, 0, 0, 0}), 0.5f), 2);

    engine::Random::Seed(3);
    int counts[3] = {};
    constexpr int kDraws = 8000;
    // The weights 1, 0 and 3 should give index 0 a quarter of the draws. Over 8000 draws the
    // standard deviation of that share is about 0.005, so the tolerance of 0.03 is some six times
    // as wide.
    for (int i = 0; i < kDraws; ++i) ++counts[WeightedRandom::RandomW({1, 0, 3})];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0] / double(kDraws), 0.25, 0.03);
}

TEST(SmallUtilities, RandomOrdersHoldBackWhatComesLast) {
    // The generator is not seeded here. The checks must therefore hold for whatever order comes
    // out, and repeating them covers several orders.
    for (int walk = 0; walk < 20; ++walk) {
        // The 2 occurs twice in the input but once in the result, so four elements become three,
        // with the held-back value at the end.
        std::vector<int> single = EnumerableExtensions::Randomize(std::vector<int>{1, 2, 3, 2}, 2);
        ASSERT_EQ(single.size(), 3u);
        EXPECT_EQ(single.back(), 2);
        std::vector<int> several = EnumerableExtensions::RandomizeExcept(std::vector<int>{1, 2, 2, 3}, {3});
        ASSERT_EQ(several.size(), 3u);
        EXPECT_EQ(several.back(), 3);
        // Beside the held-back 3 just 1 and 2 remain. Were the second 2 kept, the list would have
        // four elements.
        EXPECT_NE(several[0], several[1]);
    }
    EXPECT_EQ(EnumerableExtensions::GetIndex(std::vector<std::string>{"a", "b", "b"}, std::string("b")), 1);
    EXPECT_EQ(EnumerableExtensions::ToQueue(std::vector<int>{4, 5}).front(), 4);
}

TEST(SmallUtilities, TextsNamesAndStamps) {
    enum class Scene { None, MainMenu, Utah };
    // Letter case is ignored, so "utah" finds Utah. A name that matches no value gives the
    // fallback passed in.
    EXPECT_EQ(Utils::ToEnum<Scene>("utah", Scene::None), Scene::Utah);
    EXPECT_EQ(Utils::ToEnum<Scene>("InitScene", Scene::None), Scene::None);
    EXPECT_EQ(Utils::ConvertToString(std::vector<int>{7, 9}), "Length = 2\n0:\t7\n1:\t9\n");
    EXPECT_EQ(Utils::ConvertToString(std::map<std::string, int>{{"b", 2}, {"a", 1}}), "Length = 2\na:\t1\nb:\t2\n");
    // This form has no length line, and it numbers the elements in iteration order; a set iterates
    // sorted, so 7 comes before 9.
    EXPECT_EQ(Utils::EnumerableToString(std::set<int>{9, 7}), "0:\t7\n1:\t9\n");
    // Character references are dropped, not decoded: &#x41; stands for "A", but no "A" appears in
    // the result.
    EXPECT_EQ(Utils::UnencodeHtml("a&#233;b&#x41;c"), "abc");
    // A reference left open ends the removal there: the rest stays as it was.
    EXPECT_EQ(Utils::UnencodeHtml("a&#233b"), "a&#233b");
    EXPECT_EQ(Utils::UnencodeHtml("x&#1;y&#2z"), "xy&#2z");
    EXPECT_EQ(Utils::UnencodeHtml("x&#2z&#3;y"), "xy");  // the removal runs to the first ';' after "&#"
    struct Time {
        float seconds;
        const char* text;
    };
    // Minutes are not carried into hours, so 3600 s reads 60:00.00. For a negative time the
    // seconds and hundredths each keep their own sign: -1.25 splits into 0, -1 and -25.
    for (Time t : {Time{75.5f, "01:15.50"}, Time{0, "00:00.00"}, Time{3600, "60:00.00"}, Time{-1.25f, "00:-01.-25"},
                   // hundredths that the seconds' float holds only just below: the single-precision product rounds
                   Time{0.29f, "00:00.29"}, Time{1.13f, "00:01.13"}, Time{2.01f, "00:02.01"}})
        EXPECT_EQ(Utils::FormatSeconds(t.seconds), t.text);

    engine::Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(Utils::GetAspectDelta(4.0f / 3, 16.0f / 9), 1);
    engine::Screen::SetSize(1024, 768);
    // The two aspects are passed in the opposite order to the call above, and the narrower one
    // still gives 0. The answer depends on where the screen lies between them, not on which is
    // named first.
    EXPECT_FLOAT_EQ(Utils::GetAspectDelta(16.0f / 9, 4.0f / 3), 0);
    // The screen size is shared, so tests that run later in this process start from what is set
    // here.
    engine::Screen::SetSize(1280, 720);

    BufferManager::SetVar("count", std::string("text"));
    // The stored value is a string. Asking for an int does not convert it or throw, but gives the
    // default, as if the name were not set.
    EXPECT_EQ(BufferManager::GetVar<int>("count", 5), 5);
    BufferManager::SetVar("count", 3);
    EXPECT_EQ(BufferManager::GetVar<int>("count", 5), 3);
    BufferManager::RemoveVar("count");
    // With the name removed and no default passed, the result is a zero int.
    EXPECT_EQ(BufferManager::GetVar<int>("count"), 0);
}

class StoredUtilitiesTest : public testing_support::FrameworkTest {};

TEST_F(StoredUtilitiesTest, TimeStampsAndTheInstallIdentifierLiveInThePreferences) {
    UseOwnDataFolder();
    using namespace std::chrono;
    constexpr std::string_view kKey = "test.stamp";
    engine::Preferences::DeleteKey(kKey);
    // A missing stamp counts as time passed, so something never done before is due at once.
    EXPECT_TRUE(Utils::HasTimePassed(kKey, hours(24), true));
    auto now = system_clock::now();
    // The clock is set back an hour just for writing the stamp, which makes it one hour old once
    // the clock returns to `now`. The 25-hour case below works the same way.
    engine::Clock::Set(now - hours(1));
    Utils::SetCurrentTimeToPref(kKey);
    engine::Clock::Set(now);
    EXPECT_FALSE(Utils::HasTimePassed(kKey, hours(24), true));
    engine::Clock::Set(now - hours(25));
    Utils::SetCurrentTimeToPref(kKey);
    engine::Clock::Set(now);
    EXPECT_TRUE(Utils::HasTimePassed(kKey, hours(24), false));
    EXPECT_LT(std::stoll(engine::Preferences::GetString(kKey)), 0);  // the local-time mark is the top bit
    engine::Preferences::SetString(kKey, "not a number");
    // Unreadable text gives the opposite answer to a missing key: the time counts as not passed.
    EXPECT_FALSE(Utils::HasTimePassed(kKey, hours(1), false));
    engine::Preferences::DeleteKey(kKey);
    // The clock is shared, so it has to follow the system again before other tests read it.
    engine::Clock::UseSystem();

    // 2030-01-01T00:00:00Z in 100 ns ticks since 0001-01-01, marked as local time.
    auto newYear = sys_days(year(2030) / 1 / 1);
    // The date is 741,077 days after the start of year 1, at 864,000,000,000 ticks a day. The mark
    // sits above the tick count: 2 shifted by 62 sets bit 63, which turns the signed result
    // negative.
    EXPECT_EQ(Utils::EncodeTimeStamp(newYear), static_cast<int64_t>(640290528000000000ULL | (2ULL << 62)));
    EXPECT_EQ(Utils::DecodeTimeStamp(Utils::EncodeTimeStamp(newYear)), newYear);

    engine::Preferences::DeleteKey("UID");
    std::string uid = Utils::GetUID();
    EXPECT_EQ(uid, Utils::GetUID());
    // 32 hexadecimal digits and 4 hyphens make 36 characters. Index 14 opens the third group,
    // where a random (version 4) UUID carries its version digit.
    EXPECT_EQ(uid.size(), 36u);
    EXPECT_EQ(uid[14], '4');
    Frames(1, 0.02);  // written once in the next frame
    // Reading the preferences back from storage shows that the identifier was really written, not
    // merely remembered.
    engine::Preferences::Reload();
    EXPECT_EQ(Utils::GetUID(), uid);
    engine::Preferences::DeleteKey("UID");
    EXPECT_NE(Utils::GetUID(), uid);
}

TEST(SmallUtilities, TheTextDigestMatchesTheStandardVectors) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const std::string digits = "1234567890";
    std::string eighty;
    for (int i = 0; i < 8; ++i) eighty += digits;
    // MD5 pads with one byte and an 8-byte length to fill 64-byte blocks: 55 + 1 + 8 = 64 fits,
    // while 56 + 1 + 8 = 65 spills into a second block. The Cyrillic text checks that bytes are
    // hashed, as its four letters take eight bytes in UTF-8.
    for (const Case& c : std::vector<Case>{
             {"", "d41d8cd98f00b204e9800998ecf8427e"},
             {"a", "0cc175b9c0f1b6a831c399e269772661"},
             {"abc", "900150983cd24fb0d6963f7d28e17f72"},
             {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
             {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
             {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
             {eighty, "57edf4a22be3c955ac49da2e2107b67a"},
             // 55 and 56 bytes: the last length that fits its block, and the first that needs another.
             {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
             {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
             {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
             {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
             {"Язык", "0577df9ad7a2256702cd04371b2abecb"},
         })
        EXPECT_EQ(Utils::Md5Sum(c.text), c.digest) << c.text.size() << " bytes";
}

class AnimatorUtilitiesTest : public testing_support::FrameworkTest {};

TEST_F(AnimatorUtilitiesTest, AClipIsFoundByItsExactNameAndAMissingOneIsReported) {
    engine::Object& driver = engine::NewObject("Driver");
    auto& animator = driver.Add<engine::Animator>();
    auto clip = [](const char* name, float length) {
        auto made = std::make_shared<engine::AnimationClip>();
        made->name = name;
        made->length = length;
        return made;
    };
    // The null entry must be stepped over: the search for "Steer" below matches nothing and so
    // passes the whole list.
    animator.clips = {clip("Wave", 1.5f), clip("wave", 3), nullptr, clip("Wave", 9)};
    EXPECT_FLOAT_EQ(Utils::GetClipLength(animator, "Wave"), 1.5f);  // the first of that name
    EXPECT_FLOAT_EQ(Utils::GetClipLength(animator, "wave"), 3);     // names match exactly
    testing_support::ExpectErrors(1);
    EXPECT_EQ(Utils::GetClipLength(animator, "Steer"), 0);
    // This stops the test if nothing was reported, because back() on an empty list is undefined.
    ASSERT_FALSE(testing_support::ErrorLines().empty());
    EXPECT_NE(testing_support::ErrorLines().back().find("Animator [Driver] have no clip with name: Steer"),
              std::string::npos);
}
