#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/record.h"
#include "framework/core/editor_bridge.h"
#include "framework/localisation/language.h"

/// The game's public store listing, kept from the store page between runs.
struct ApplicationInfo {
    static constexpr const char* fileName = "AppStoreInfo";
    static constexpr const char* androidAccountIdPrefix = "store/apps/dev";
    static constexpr const char* updateTimeStampPref = "AppStoreInfoUpdateTime";
    static constexpr const char* builtInCopy = "store/AndroidAppStoreInfo.json";
    static constexpr std::chrono::hours kRefreshTime{2 * 24};
    /// The browser the store page is asked for as: the store serves the whole listing to a desktop browser.
    static constexpr const char* kUserAgent =
        "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6";

    std::string artworkUrl100;
    std::vector<std::string> ipadScreenshotUrls;
    std::string trackName;
    std::string description;
    std::string trackId;
    std::string artistId;
    std::string version;
    std::string bundleId;
    bool updateDisabled = false;

    std::string imageURL() const { return ipadScreenshotUrls.empty() ? "" : ipadScreenshotUrls.front(); }
    void SetImageURL(std::string url) { ipadScreenshotUrls = {std::move(url)}; }

    void Fields(engine::Record& r) {
        r("artworkUrl100", artworkUrl100);
        r("ipadScreenshotUrls", ipadScreenshotUrls);
        r("trackName", trackName);
        r("description", description);
        r("trackId", trackId);
        r("artistId", artistId);
        r("version", version);
        r("bundleId", bundleId);
        r("updateDisabled", updateDisabled);
    }

    using Result = std::function<void(const ApplicationInfo*)>;

    /// The record in use: the cached one, else the copy shipped with the game; null when neither can be read.
    static const ApplicationInfo* GetCurrent();
    /// Refreshes the record from the store page when two days have passed (or `force`), joining a refresh that
    /// runs; `result` gets the new record, or null when the page gave none. Without a store address in the settings
    /// it answers at once from what is kept, and nothing leaves the machine.
    static void UpdateCurrent(Result result, bool force = false);
    static bool Refreshing();
    /// Forgets the record in use and any refresh; for tests and a restart.
    static void Reset();
};

/// The store's settings: where its pages are (empty: nowhere, so no request is made) and the game's identifier.
struct StoreSettings {
    static constexpr const char* kPath = "settings/store.json";
    std::string store_host;
    std::string app_id;
    void Fields(engine::Record& r) {
        r("store_host", store_host);
        r("app_id", app_id);
    }
    static StoreSettings Load();
};

/// Reading the store's page of the game: the Android store's web page, or the phone store's lookup answer.
namespace ApplicationInfoLoader {
/// The record in a store page; nothing when the page has no full-size icon, the mark of a real listing.
std::optional<ApplicationInfo> ParseAndroidPage(std::string_view data);
/// The first listing of a lookup answer; nothing for an answer without one or one that is not the lookup's JSON.
std::optional<ApplicationInfo> ParseiOSPage(std::string_view data);
/// Paths below the store's host.
std::string GetAndroidAppInfoURL(std::string_view appId, std::string_view language);
std::string GetiOSAppInfoURL(std::string_view appId, std::string_view language);
std::string GetiOSAppInfoURLByiTunesId(std::string_view storeId, std::string_view language);
/// The store's code for `language`, where the two stores' codes differ; English ("en" or "us") for the rest.
std::string_view GetLanguageISO2(framework::Language language, framework::RuntimePlatform platform);
}  // namespace ApplicationInfoLoader

/// Finding the first game listed on a developer's store page.
namespace AccountInfo {
/// The path below the store's host of the developer page of `accountId`.
std::string MostImportantAppURL(std::string_view accountId, framework::RuntimePlatform platform);
/// The first game's identifier (Android) or store number (iOS) on a developer page; nothing when the page is shorter
/// than the part the store fills with other markup, or holds no such link.
std::optional<std::string> ParseMostImportantApp(std::string_view data, framework::RuntimePlatform platform);
}  // namespace AccountInfo
