/*
 * Checks how the game learns its own store listing. UpdateCurrent downloads the page on a worker,
 * a parser turns it into an ApplicationInfo, and the record is kept in memory and in a cache file,
 * from which a later GetCurrent can restore it. StoreServer plays the store on this machine, and
 * the fixture's settings file points the game at it. Reset clears the memory but not the cache,
 * which is how the tests imitate a new run. The parsers and address builders of both stores are
 * also called directly, without a server.
 */
#include "game/services/application_info.h"

#include <httplib.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/time.h"
#include "framework/framework_test.h"

namespace {

// Holds one piece for each field the parser reads, with traps: a smaller image before the icon, an
// encoded dash in the name, a size mark after the screenshot address, a letter before the version
// and a description of 101 letters, one over the limit.
const std::string kPage =
    std::string(R"(<html><img src="https://img.example/small=w64"><img src="https://img.example/icon=w240-h480">)"
                R"(<h1 itemprop="name"><span>Crumple &#8211; Crash</span></h1><a href="/store/apps/dev?id=77">Dev</a>)"
                R"(<div data-screenshot-item-index="0"><img srcset="https://img.example/shot1 2x"></div>)"
                R"(<meta itemprop="description" content=")")
        .append(101, 'd')
        .append(R"("><div>Current Version</div><span>v1.4.2</span></html>)");

/// A store on this machine that serves whatever page the test gives it.
class StoreServer {
public:
    // Atomic because the server's threads count while the test reads.
    std::atomic<int> requests{0};
    /// The "User-Agent" header of the last request.
    std::string Agent() {
        // The copy is made under the lock, so the caller's text cannot change while it is being
        // read.
        std::lock_guard lock(mutex_);
        return agent_;
    }
    // Page and code change under one lock, so a request cannot get the new page with the old code.
    void Serve(std::string text, int code) {
        std::lock_guard lock(mutex_);
        page_ = std::move(text);
        status_ = code;
    }

    // The order matters: the handler is in place before the server listens, and the port is bound
    // before the thread starts, so Host is right as soon as the constructor returns. Taking any
    // free port avoids clashes with other programs. The wait at the end keeps a first request from
    // arriving before the server answers.
    StoreServer() {
        server_.Get("/store/apps/details", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests;
            std::lock_guard lock(mutex_);
            agent_ = request.get_header_value("User-Agent");
            response.status = status_;
            response.set_content(page_, "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes the listening call return, so the join can finish. Destroying a thread that
    // was not joined would end the program, and the handler uses members that are about to go.
    ~StoreServer() {
        server_.stop();
        thread_.join();
    }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards page_, agent_ and status_, which the test and the server's threads share.
    std::mutex mutex_;
    std::string page_;
    std::string agent_;
    int status_ = 200;
};

class ApplicationInfoTest : public testing_support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        UseOwnDataFolder();
        ApplicationInfo::Reset();
    }
    void TearDown() override {
        ApplicationInfo::Reset();
        FrameworkTest::TearDown();
    }
    // Writes store settings into the test's own folder. The folder is made first because a file
    // stream does not create folders, and the stream is a temporary, so the file is complete when
    // the statement ends. Call this before the refresh that should use it.
    void UseStore(const std::string& host) {
        std::filesystem::create_directories(ownFolder + "/settings");
        std::ofstream(ownFolder + "/" + StoreSettings::kPath)
            << R"({"store_host": ")" + host + R"(", "app_id": "com.example.crumple"})";
    }
    /// Asks for a refresh and waits for its answer.
    std::optional<ApplicationInfo> Refresh(bool force = true) {
        // Kept apart from the record, because a failed refresh also answers, with a null pointer.
        // An empty result with this flag set is a failure, not a missing answer.
        bool answered = false;
        std::optional<ApplicationInfo> got;
        ApplicationInfo::UpdateCurrent(
            [&](const ApplicationInfo* info) {
                answered = true;
                // Copied, so the result does not depend on how long the pointer stays valid.
                if (info) got = *info;
            },
            force);
        // The download runs on a worker in real time; the frames only deliver its answer.
        EXPECT_TRUE(FramesUntil(
            [&] {
                // The short sleep gives the worker real time: 2500 frames of at least 2 ms wait 5
                // seconds or more before the test gives up.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return answered;
            },
            0.02, 2500));
        return got;
    }
};

TEST_F(ApplicationInfoTest, ReadsTheListingFromTheStorePage) {
    StoreServer store;
    store.Serve(kPage, 200);
    UseStore(store.Host());
    std::optional<ApplicationInfo> info = Refresh();
    ASSERT_TRUE(info);
    // The first image, marked w64, is passed over for the one marked w240.
    EXPECT_EQ(info->artworkUrl100, "https://img.example/icon=w240-h480");
    // The encoded dash is removed and the spaces on both sides stay, which is why there are two.
    EXPECT_EQ(info->trackName, "Crumple  Crash");
    // The slash that opens the link is dropped here; MostImportantAppURL puts it back.
    EXPECT_EQ(info->artistId, "store/apps/dev?id=77");
    EXPECT_EQ(info->imageURL(), "https://img.example/shot1");
    // A description over 100 letters is cut to 95 and gets three dots, so 101 letters become 98
    // characters.
    std::string cut(95, 'd');
    cut.append("...");
    EXPECT_EQ(info->description, cut);
    EXPECT_EQ(info->version, "1.4.2") << "the version starts one character before its first dot";
    EXPECT_EQ(info->bundleId, "com.example.crumple");
    EXPECT_EQ(store.Agent(), "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6")
        << "the store serves its full page to a desktop browser";
    // Empties the memory, so the next GetCurrent has to read the cache file.
    ApplicationInfo::Reset();
    ASSERT_TRUE(ApplicationInfo::GetCurrent()) << "the record is kept in the cache for the next run";
    EXPECT_EQ(ApplicationInfo::GetCurrent()->version, "1.4.2");
    // Without force a refresh still answers its callback, but it may do so without a request.
    Refresh(false);
    EXPECT_EQ(store.requests, 1) << "within two days the kept record answers";
    // 49 hours is just past the two-day limit. The clock goes back to the system's before the last
    // check, so later tests do not run in the future.
    engine::Clock::Set(engine::Clock::Now() + std::chrono::hours(49));
    Refresh(false);
    engine::Clock::UseSystem();
    EXPECT_EQ(store.requests, 2) << "after two days the page is read again";
}

// Sends pages that break in different ways and expects the same from each: a null answer, no
// record, and a loader ready to try again.
TEST_F(ApplicationInfoTest, BrokenPagesGiveNoRecordAndLeaveTheKeptOne) {
    StoreServer store;
    UseStore(store.Host());
    // The first page ends in the middle of the icon's size mark, the second is empty, the third is
    // random bytes, and the last is a good page with an error code, which must be refused for its
    // status alone.
    struct Case {
        std::string page;
        int status;
    };
    std::string garbage = "\x01\xff<img src=\"\xfe\xfd";
    // The zero bytes are appended by count, since a literal would end at the first one.
    garbage.append(64, '\0').append("<<<\"\"\"");
    testing_support::ExpectErrors(1);  // the empty page
    for (const Case& c :
         {Case{kPage.substr(0, kPage.find("=w240") + 2), 200}, Case{"", 200}, Case{garbage, 200}, Case{kPage, 500}}) {
        store.Serve(c.page, c.status);
        EXPECT_FALSE(Refresh());
        EXPECT_FALSE(ApplicationInfo::GetCurrent());
        EXPECT_FALSE(ApplicationInfo::Refreshing()) << "a failed refresh lets the next one start";
    }
    // One request per case, so a failure does not hold back the next forced refresh.
    EXPECT_EQ(store.requests, 4);
}

TEST_F(ApplicationInfoTest, AKeptListingThatCannotBeReadIsToldOfAndLeftForTheNextDownload) {
    const std::string cache = engine::Files::CacheFolder() + "/" + ApplicationInfo::fileName + ".json";
    std::filesystem::create_directories(engine::Files::CacheFolder());
    // The text stops before the value of version, like a file whose writing was cut off.
    std::ofstream(cache) << R"({"trackName": "Crumple", "version": )";
    testing_support::ExpectErrors(1);
    EXPECT_FALSE(ApplicationInfo::GetCurrent()) << "no copy ships with the game, so there is no listing";
    ASSERT_EQ(testing_support::ErrorLines().size(), 1u);
    EXPECT_NE(testing_support::ErrorLines()[0].find("Read AppStore Info from Cache"), std::string::npos);
    // The unreadable file is not deleted; a later write replaces it.
    EXPECT_TRUE(std::filesystem::exists(cache));

    // The memory is cleared, so GetCurrent looks at the file again. Opening the stream below
    // empties the broken file before writing.
    ApplicationInfo::Reset();
    std::ofstream(cache) << R"({"trackName": "Crumple", "version": "1.2"})";
    const ApplicationInfo* kept = ApplicationInfo::GetCurrent();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->version, "1.2");
}

TEST_F(ApplicationInfoTest, TheDescriptionIsCutByLettersNotBytes) {
    const std::string letter = "\xd0\x96";  // a two-byte Cyrillic letter
    auto repeat = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    struct Case {
        std::string description, expected;
    };
    // 100 letters take 200 bytes here and must stay whole; with 101 the cut falls after the 95th
    // letter. A cut at 95 bytes would keep 47 letters and half of the next, which is not valid
    // UTF-8.
    for (const Case& c :
         {Case{repeat(letter, 100), repeat(letter, 100)}, Case{repeat(letter, 101), repeat(letter, 95) + "..."},
          Case{repeat("d", 100), repeat("d", 100)}}) {
        // The page has an icon and a description and nothing else, so a listing without a name,
        // developer or version is still accepted.
        const std::string page = R"(<img src="https://img.example/icon=w240"><meta itemprop="description" content=")" +
                                 c.description + R"(">)";
        std::optional<ApplicationInfo> info = ApplicationInfoLoader::ParseAndroidPage(page);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->description, c.expected) << c.description.size() << " bytes";
    }
}

// The answer has two listings and the first is taken. It lacks several fields and has one of
// another type, price, and is still read.
TEST_F(ApplicationInfoTest, ThePhoneStoresLookupGivesItsFirstListingAndNothingForAnEmptyOrBrokenAnswer) {
    std::optional<ApplicationInfo> info = ApplicationInfoLoader::ParseiOSPage(
        R"({"resultCount": 2, "results": [{"trackName": "Crumple", "trackId": "12345", "bundleId": "games.crumple",)"
        R"( "ipadScreenshotUrls": ["https://img.example/a"], "price": 0}, {"trackName": "Other"}]})");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->trackName, "Crumple");
    EXPECT_EQ(info->trackId, "12345");
    EXPECT_EQ(info->imageURL(), "https://img.example/a");
    testing_support::ExpectErrors(1);  // the answer without a listing
    // No listings, empty text, JSON that stops early and bytes that are not JSON: each gives an
    // empty result and no exception.
    for (const char* answer : {R"({"resultCount": 0, "results": []})", "", "{\"results\": [", "\xff\xfe<html>"})
        EXPECT_FALSE(ApplicationInfoLoader::ParseiOSPage(answer)) << answer;
}

TEST_F(ApplicationInfoTest, StoreAddressesAndLanguageCodesFollowEachStore) {
    using framework::Language;
    using framework::RuntimePlatform;
    // The builders return paths without a host; the host is set apart from them, in the store
    // settings.
    EXPECT_EQ(ApplicationInfoLoader::GetiOSAppInfoURL("games.crumple", "us"), "/us/lookup?bundleId=games.crumple");
    EXPECT_EQ(ApplicationInfoLoader::GetiOSAppInfoURLByiTunesId("12345", "de"), "/de/lookup?id=12345");
    // Takes the developer id in the form the Android page parser gives it, without the leading
    // slash. The phone store's id is a bare number.
    EXPECT_EQ(AccountInfo::MostImportantAppURL("store/apps/dev?id=77", RuntimePlatform::Android),
              "/store/apps/dev?id=77&hl=en");
    EXPECT_EQ(AccountInfo::MostImportantAppURL("555", RuntimePlatform::IPhonePlayer), "/us/developer/id555");
    struct Case {
        Language language;
        std::string_view android, phoneStore;
    };
    // The same language gives different codes because one store wants a language and the other a
    // country: Swedish is sv on Android and se on the phone store. Ukrainian has no entry of its
    // own here and falls back to English, as None does.
    for (const Case& c : {Case{Language::Arabic, "ar", "bh"}, Case{Language::Swedish, "sv", "se"},
                          Case{Language::Russian, "ru", "ru"}, Case{Language::English, "en", "us"},
                          Case{Language::Ukrainian, "en", "us"}, Case{Language::None, "en", "us"}}) {
        EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(c.language, RuntimePlatform::Android), c.android);
        EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(c.language, RuntimePlatform::IPhonePlayer), c.phoneStore);
    }
}

// The parser skips the head of a developer page and searches further in, so the test pads the link
// with spaces to place it. The platform is an argument, so both stores are checked on any machine.
TEST_F(ApplicationInfoTest, ADeveloperPageGivesItsFirstGameOnlyFromThePartThatHoldsIt) {
    using framework::RuntimePlatform;
    auto page = [](size_t head, const std::string& middle, size_t tail) {
        return std::string(head, ' ') + middle + std::string(tail, ' ');
    };
    const std::string android = R"(<a href="/store/apps/details?id=games.crumple.crash">)";
    const std::string phone =
        R"(<a href="https://apps.example/us/app/crumple/id1">&quot;targetId&quot;:&quot;4242&quot;)";
    // The link lies 190000 characters in, and the page is just over 210000 long. The phone store's
    // page below is much shorter, about 100000, with its number near 15000.
    EXPECT_EQ(AccountInfo::ParseMostImportantApp(page(190000, android, 20000), RuntimePlatform::Android),
              "games.crumple.crash");
    EXPECT_EQ(AccountInfo::ParseMostImportantApp(page(15000, phone, 85000), RuntimePlatform::IPhonePlayer), "4242");
    EXPECT_FALSE(AccountInfo::ParseMostImportantApp(page(10, android, 10), RuntimePlatform::Android))
        << "shorter than the part the store fills";
    // This page is as long as the one that was read, so its length cannot be the reason for the
    // empty result.
    EXPECT_FALSE(AccountInfo::ParseMostImportantApp(page(100, android, 210000), RuntimePlatform::Android))
        << "the link lies in the skipped head";
    // The last six characters are the closing quote mark. Without it the digits run into the
    // padding, and a number whose end is unknown is not returned.
    EXPECT_FALSE(AccountInfo::ParseMostImportantApp(page(15000, phone.substr(0, phone.size() - 6), 85000),
                                                    RuntimePlatform::IPhonePlayer))
        << "a number never closed";
}

// No store settings are written here, so the ones that ship apply. Even a forced update then calls
// back inside UpdateCurrent, before any frame runs, so callers must be ready for an answer before
// the call returns.
TEST_F(ApplicationInfoTest, WithTheShippedSettingsNothingIsRequested) {
    bool answered = false;
    ApplicationInfo::UpdateCurrent([&](const ApplicationInfo*) { answered = true; }, true);
    EXPECT_TRUE(answered) << "answered at once, from what is kept";
    EXPECT_FALSE(ApplicationInfo::Refreshing());
}

}  // namespace
