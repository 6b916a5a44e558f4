/*
 * Keeps the game's store listing as one shared record and reads it out of the stores' pages. The
 * record is read on first need from the cached file or else the shipped copy, and a refresh builds
 * a path, fetches the page, parses it by platform, then replaces the record, the cache file and
 * the time stamp together. Callers that ask during a refresh queue up and are answered by the one
 * response. The parsers and URL builders work on their arguments alone and leave the shared state
 * untouched, so they can be called in any order.
 */
#include "game/services/application_info.h"

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/scene/resources.h"
#include "engine/storage/files.h"
#include "framework/utils/framework_utils.h"
#include "game/services/utf8_prefix.h"
#include "packages/backend/remote_config_files.h"

namespace {
constexpr size_t kWholePageBytes = 400000;  ///< larger pages are read from this far in
constexpr size_t kPageSkipBytes = 350000;
constexpr size_t kDescriptionLimit = 100;  ///< letters
constexpr size_t kDescriptionCut = 95;     ///< letters kept of a longer one

// `currentRead` with an empty `current` means both sources were tried and gave nothing, which
// differs from not having looked yet. `waiting` holds the callbacks to call when the running
// refresh ends.
struct State {
    std::optional<ApplicationInfo> current;
    bool currentRead = false;
    bool refreshing = false;
    std::vector<ApplicationInfo::Result> waiting;
};
State& Get() {
    static State state;
    return state;
}

// Chooses the path in `UpdateCurrent` and the parser in `OnPage`; the two must agree, since one
// store's answer means nothing to the other's parser.
bool PhoneStore() { return framework::EditorBridge::RunningPlatform() == framework::RuntimePlatform::IPhonePlayer; }

/// A refresh reads the English listing.
constexpr std::string_view kAndroidEnglish = "en", kPhoneStoreEnglish = "us";

std::string CachePath() { return engine::Files::CacheFolder() + "/" + ApplicationInfo::fileName + ".json"; }

/// Finds `marker` from `at`; on success `at` moves past it.
bool Skip(std::string_view text, size_t& at, std::string_view marker) {
    // On failure `at` keeps its value, so a caller may go on searching from the same place.
    size_t found = text.find(marker, at);
    if (found == std::string_view::npos) return false;
    at = found + marker.size();
    return true;
}

/// The text from `at` up to `end`, or nothing when `end` never comes; `at` moves to `end`.
std::optional<std::string> Until(std::string_view text, size_t& at, std::string_view end) {
    size_t found = text.find(end, at);
    if (found == std::string_view::npos) return std::nullopt;
    std::string value(text.substr(at, found - at));
    // `at` rests on the end marker itself, not after it; the next `Skip` searches from there.
    at = found;
    return value;
}

// The list is swapped out and `refreshing` cleared before any callback runs, so a callback may
// call `UpdateCurrent` again, and even start a new refresh, without changing the list being
// walked.
void Answer(const ApplicationInfo* info) {
    State& state = Get();
    std::vector<ApplicationInfo::Result> waiting;
    waiting.swap(state.waiting);
    state.refreshing = false;
    for (ApplicationInfo::Result& result : waiting)
        if (result) result(info);
}

// Each failure answers with null and returns before the record, the time stamp and the cache are
// touched, so the kept listing stays in use.
void OnPage(const engine::HttpResponse& response) {
    if (!response.error.empty() || !response.Ok()) {
        engine::Log::Warning("Load Application Page error:{}",
                             response.error.empty() ? std::to_string(response.status) : response.error);
        return Answer(nullptr);
    }
    if (response.body.empty()) {
        engine::Log::Error("Application info loaded empty data");
        return Answer(nullptr);
    }
    std::optional<ApplicationInfo> info = PhoneStore() ? ApplicationInfoLoader::ParseiOSPage(response.body)
                                                       : ApplicationInfoLoader::ParseAndroidPage(response.body);
    if (!info) return Answer(nullptr);
    // The Android parser never sets `bundleId`; the identifier the page was requested with fills
    // it.
    if (info->bundleId.empty()) info->bundleId = StoreSettings::Load().app_id;
    State& state = Get();
    state.current = *info;
    // Without this, a first `GetCurrent` after the refresh would go back to the files instead of
    // returning the new record.
    state.currentRead = true;
    framework::Utils::SetCurrentTimeToPref(ApplicationInfo::updateTimeStampPref);
    engine::Files::WriteAtomic(CachePath(), engine::ToJson(*info));
    // Callbacks get the shared copy, not the local `info`, which ends with this function.
    Answer(&*state.current);
}
}  // namespace

// With no settings text both strings stay empty, and an empty host or identifier is what keeps
// `UpdateCurrent` from sending a request.
StoreSettings StoreSettings::Load() {
    StoreSettings settings;
    std::optional<std::string> text = backend::RemoteConfigFiles::Read(kPath);
    std::string error;
    if (text && !engine::FromJson(*text, settings, &error))
        engine::Log::Error("The store settings cannot be read: {}", error);
    return settings;
}

// The pointer leads into the shared state: a later refresh changes what it shows and `Reset` ends
// it, so copy whatever must outlast that.
const ApplicationInfo* ApplicationInfo::GetCurrent() {
    State& state = Get();
    if (state.currentRead) return state.current ? &*state.current : nullptr;
    // Set before the reading, so that a failure is remembered and the files are not read again on
    // every call.
    state.currentRead = true;
    // The kept listing first; one that cannot be read is told of, and the copy shipped with the game stands in.
    struct Source {
        const char* what;
        std::optional<std::string> text;
    };
    // Both texts are read while this list is built, even when the cached one turns out to be good.
    for (const Source& source :
         {Source{"Read AppStore Info from Cache", engine::Files::Read(CachePath())},
          Source{"Read AppStore Info from Resources", engine::Resources::ReadText(builtInCopy)}}) {
        if (!source.text || source.text->empty()) continue;
        // A new record for each source, so fields half read from a broken cache cannot mix with
        // the shipped copy.
        ApplicationInfo info;
        std::string problem;
        if (engine::FromJson(*source.text, info, &problem)) {
            state.current = info;
            break;
        }
        engine::Log::Error("{}: {}", source.what, problem);
    }
    return state.current ? &*state.current : nullptr;
}

// A call that joins a running refresh is only queued: its `force` has no effect. `force` overrides
// the age of the listing, but not an empty host or identifier.
void ApplicationInfo::UpdateCurrent(Result result, bool force) {
    State& state = Get();
    if (state.refreshing) {
        state.waiting.push_back(std::move(result));
        return;
    }
    const StoreSettings settings = StoreSettings::Load();
    const bool fresh = !framework::Utils::HasTimePassed(updateTimeStampPref, kRefreshTime, true);
    if (settings.store_host.empty() || settings.app_id.empty() || (fresh && !force)) {
        if (result) result(GetCurrent());
        return;
    }
    // The flag and the callback are in place before the request is made, so the answer finds them
    // however soon it comes.
    state.refreshing = true;
    state.waiting.push_back(std::move(result));
    const std::string path = PhoneStore()
                                 ? ApplicationInfoLoader::GetiOSAppInfoURL(settings.app_id, kPhoneStoreEnglish)
                                 : ApplicationInfoLoader::GetAndroidAppInfoURL(settings.app_id, kAndroidEnglish);
    constexpr int kTimeoutMs = 10000;
    engine::HttpGet(settings.store_host + path, kTimeoutMs, kUserAgent)
        .Then([](const engine::Task<engine::HttpResponse>& task) {
            // A failed task is turned into a response with status 0 and the error text, so
            // `OnPage` handles every outcome.
            OnPage(task.Failed() ? engine::HttpResponse{0, "", task.Error()} : task.Result());
        });
}

bool ApplicationInfo::Refreshing() { return Get().refreshing; }

// Waiting callbacks are dropped uncalled. The cache file and the time stamp stay, so the next
// `GetCurrent` reads from disk again.
void ApplicationInfo::Reset() { Get() = State{}; }

namespace ApplicationInfoLoader {

// Arguments go in as they are, without escaping: "com.example.game" and "en" give
// "/store/apps/details?id=com.example.game&hl=en".
std::string GetAndroidAppInfoURL(std::string_view appId, std::string_view language) {
    return "/store/apps/details?id=" + std::string(appId) + "&hl=" + std::string(language);
}

std::string GetiOSAppInfoURL(std::string_view appId, std::string_view language) {
    return "/" + std::string(language) + "/lookup?bundleId=" + std::string(appId);
}

std::string GetiOSAppInfoURLByiTunesId(std::string_view storeId, std::string_view language) {
    return "/" + std::string(language) + "/lookup?id=" + std::string(storeId);
}

std::string_view GetLanguageISO2(framework::Language language, framework::RuntimePlatform platform) {
    using framework::Language;
    struct Codes {
        Language language;
        std::string_view android, phoneStore;
    };
    // The first column holds language codes, the second country codes, because the phone store's
    // path names a country: Japanese is "ja" in one and "jp" in the other.
    static constexpr Codes kCodes[] = {
        {Language::Arabic, "ar", "bh"},   {Language::Chinese, "zh", "hk"},
        {Language::Czech, "cs", "cz"},    {Language::Danish, "da", "dk"},
        {Language::Greek, "el", "gr"},    {Language::Japanese, "ja", "jp"},
        {Language::Korean, "ko", "kr"},   {Language::Swedish, "sv", "se"},
        {Language::Dutch, "nl", "nl"},    {Language::Finnish, "fi", "fi"},
        {Language::French, "fr", "fr"},   {Language::German, "de", "de"},
        {Language::Italian, "it", "it"},  {Language::Norwegian, "no", "no"},
        {Language::Polish, "pl", "pl"},   {Language::Portuguese, "pt", "pt"},
        {Language::Romanian, "ro", "ro"}, {Language::Russian, "ru", "ru"},
        {Language::Spanish, "es", "es"},  {Language::Thai, "th", "th"},
        {Language::Turkish, "tr", "tr"},  {Language::English, kAndroidEnglish, kPhoneStoreEnglish}};
    const bool phoneStore = platform == framework::RuntimePlatform::IPhonePlayer;
    for (const Codes& codes : kCodes)
        if (codes.language == language) return phoneStore ? codes.phoneStore : codes.android;
    return phoneStore ? kPhoneStoreEnglish : kAndroidEnglish;
}

namespace {
/// The phone store's lookup answer.
struct AppiOSLookup {
    std::vector<ApplicationInfo> results;
    void Fields(engine::Record& r) { r("results", results); }
};
}  // namespace

std::optional<ApplicationInfo> ParseiOSPage(std::string_view data) {
    AppiOSLookup lookup;
    if (!engine::FromJson(std::string(data), lookup)) return std::nullopt;
    if (lookup.results.empty()) {
        engine::Log::Error("AppiOSLookup is empty");
        return std::nullopt;
    }
    return lookup.results.front();
}

// Only the icon is required; any other field may stay empty. `next` is a trial position, copied to
// `at` only once a field has been read, so a missing field does not use up the page for those
// after it. The searches only move forward and therefore must follow the page's order.
std::optional<ApplicationInfo> ParseAndroidPage(std::string_view data) {
    // A page of 400000 bytes is searched whole; one of 400001 only in its last 50001 bytes.
    const std::string_view page = data.size() <= kWholePageBytes ? data : data.substr(kPageSkipBytes);
    ApplicationInfo info;
    size_t at = 0;
    bool icon = false;
    while (!icon && Skip(page, at, "<img src=\"")) {
        std::optional<std::string> url = Until(page, at, "\"");
        if (!url) break;
        icon = url->find("=w240") != std::string::npos;
        if (icon) info.artworkUrl100 = *url;
    }
    if (!icon) {
        engine::Log::Warning("Parse wrong Applciation page");
        return std::nullopt;
    }
    size_t next = at;
    if (Skip(page, next, "itemprop=\"name\">")) {
        // The name sits inside a further tag: in `itemprop="name"><span>My Game</span>` the search
        // passes the end of the inner tag and reads "My Game".
        size_t open = page.find('>', next);
        size_t from = open == std::string_view::npos ? next : open + 1;
        if (std::optional<std::string> name = Until(page, from, "<")) {
            info.trackName = framework::Utils::UnencodeHtml(*name);
            at = from;
        }
    }
    next = at;
    if (Skip(page, next, "href=\"/store/apps/dev"))
        if (std::optional<std::string> account = Until(page, next, "\"")) {
            // The marker ends in the middle of a word, so the prefix puts back what it consumed:
            // for "/store/apps/developer?id=Foo" the rest is "eloper?id=Foo", and the whole
            // becomes "store/apps/developer?id=Foo", the form `MostImportantAppURL` expects.
            info.artistId = ApplicationInfo::androidAccountIdPrefix;
            info.artistId.append(*account);
            at = next;
        }
    next = at;
    if (Skip(page, next, "data-screenshot-item-index=") && Skip(page, next, "srcset=\"")) {
        // A `srcset` address may be followed by a space and a size, so it ends at a space or at
        // the closing quote, whichever comes first.
        size_t end = page.find_first_of(" \"", next);
        if (end != std::string_view::npos) {
            info.SetImageURL(std::string(page.substr(next, end - next)));
            at = end;
        }
    }
    next = at;
    if (Skip(page, next, "<meta itemprop=\"description\" ") && Skip(page, next, "content=\""))
        if (std::optional<std::string> text = Until(page, next, "\">")) {
            // A text of 100 letters is kept whole; one of 101 becomes 95 letters and three dots.
            info.description =
                Utf8Length(*text) > kDescriptionLimit ? Utf8Prefix(*text, kDescriptionCut) + "..." : *text;
            at = next;
        }
    next = at;
    if (Skip(page, next, ">Current Version<")) {
        size_t dot = page.find('.', next);
        if (dot != std::string_view::npos && dot > next) {
            size_t from = dot - 1;
            if (std::optional<std::string> version = Until(page, from, "<")) info.version = *version;
        }
    }
    return info;
}

}  // namespace ApplicationInfoLoader

namespace AccountInfo {

namespace {
/// The stores fill the head and tail of a developer page with markup that never holds the first game.
struct PagePart {
    // `trimmed` includes `skip`: the Android part leaves out 190000 bytes at the start and 20000
    // at the end, the phone store's 15000 and 85000.
    size_t skip, trimmed;  ///< bytes left out at the start, and in all
};
constexpr PagePart kAndroidPart{190000, 210000}, kPhoneStorePart{15000, 100000};
}  // namespace

std::string MostImportantAppURL(std::string_view accountId, framework::RuntimePlatform platform) {
    if (platform == framework::RuntimePlatform::IPhonePlayer) return "/us/developer/id" + std::string(accountId);
    return "/" + std::string(accountId) + "&hl=en";  // the account already holds the page's path and query
}

std::optional<std::string> ParseMostImportantApp(std::string_view data, framework::RuntimePlatform platform) {
    const bool phoneStore = platform == framework::RuntimePlatform::IPhonePlayer;
    const PagePart part = phoneStore ? kPhoneStorePart : kAndroidPart;
    // Also keeps the unsigned subtraction below from wrapping round. An Android page of 250000
    // bytes leaves 40000 to search.
    if (data.size() <= part.trimmed) return std::nullopt;
    const std::string_view page = data.substr(part.skip, data.size() - part.trimmed);
    size_t at = 0;
    if (!phoneStore) {
        if (!Skip(page, at, "<a href=\"/store/apps/details?id=")) return std::nullopt;
        return Until(page, at, "\"");
    }
    // The store number stands in JSON whose quotes are written as HTML entities, so the markers
    // and the end are matched in that escaped form. The first `targetId` after the first app link
    // is taken.
    if (!Skip(page, at, "/us/app/") || !Skip(page, at, "&quot;targetId&quot;:&quot;")) return std::nullopt;
    return Until(page, at, "&quot;");
}

}  // namespace AccountInfo
