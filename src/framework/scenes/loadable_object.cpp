/*
 * Runs a work item once, whichever way it was requested. `loadPrepared` marks that the work has
 * started and `isDone_` that it has ended; together they decide whether a request starts the
 * routine, waits for it or does nothing. Items reach the loader through its queue, either directly
 * or by way of an offer that queues them when a matching switch comes. The static helpers at the
 * end format byte counts and check addresses.
 */
#include "framework/scenes/loadable_object.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/scene/scene.h"
#include "framework/core/channel_log.h"
#include "framework/core/coroutine_handler.h"
#include "framework/scenes/scene_loader_base.h"

namespace framework {

static constexpr double kBytesPerUnit = 1024;
static constexpr int kLargestUnit = 3;

// The shared pointer lives in the routine's frame, so the item outlasts its own work even if it
// leaves the queue meanwhile.
engine::Routine LoadableObject::DefaultLoader(std::shared_ptr<LoadableObject> self) {
    self->isDone_ = false;
    self->loadPrepared = true;
    co_await self->GetInstruction();
    if (self->loadPrepared) self->isDone_ = true;
}

engine::Routine LoadableObject::WaitUntilDone(std::shared_ptr<LoadableObject> self) {
    LoadableObject* item = self.get();
    auto done = [item] { return item->isDone_; };
    co_await engine::Until(done);
}

// When LoadAsync has already started the work, the loader gets a routine that only waits, so the
// work is not run twice.
std::optional<engine::Routine> LoadableObject::GetEnumerator() {
    loadMode_ = modeLoadForNextScene;
    if (!loadPrepared) return DefaultLoader(shared_from_this());
    return WaitUntilDone(shared_from_this());
}

std::shared_ptr<LoadableObject> LoadableObject::LoadForNextScene() {
    if (isDone_)
        TarvoDebugExtensions::Error(TarvoDebug::SceneLoader,
                                    "LoadableObject already loaded, but you try call LoadForNextScene().");
    else
        SceneLoaderBase::AddLoadable(shared_from_this());
    return shared_from_this();
}

std::shared_ptr<LoadableObject> LoadableObject::LoadOnZeroScene() {
    if (isDone_) {
        TarvoDebugExtensions::Error(TarvoDebug::SceneLoader,
                                    "LoadableObject already loaded, but you try call LoadOnZeroScene().");
        return shared_from_this();
    }
    // Work started here is still queued below, so the next switch waits for whatever is left of
    // it.
    if (!loadPrepared && !SceneLoaderBase::IsSceneActive(SceneLoaderBase::zero_scene)) LoadAsync();
    SceneLoaderBase::AddLoadable(shared_from_this());
    return shared_from_this();
}

std::shared_ptr<LoadableObject> LoadableObject::LoadAsync() {
    if (isDone_ || loadPrepared) return shared_from_this();
    loadMode_ = modeLoadAsync;
    CoroutineHandler::Start(DefaultLoader(shared_from_this()));
    return shared_from_this();
}

bool LoadableObject::Matches(const std::vector<std::string>& scenes, const std::string& target) {
    return scenes.empty() || std::find(scenes.begin(), scenes.end(), target) != scenes.end();
}

std::shared_ptr<LoadableObject> LoadableObject::SetNecessaryFor(std::vector<std::string> scenes) {
    if (isDone_) return shared_from_this();
    // A switch to a matching scene is already under way, so the item joins its queue directly
    // instead of waiting as an offer.
    if (SceneLoaderBase::IsLoadingLevel() && Matches(scenes, SceneLoaderBase::GetTargetSceneName())) {
        SceneLoaderBase::AddLoadable(shared_from_this());
        if (dependent_scenes) SceneLoaderBase::RemoveOffer(this);
    } else if (!dependent_scenes) {
        // Added only while no scene list is stored; a later call just replaces the list.
        SceneLoaderBase::AddOffer(shared_from_this());
    }
    dependent_scenes = std::move(scenes);
    return shared_from_this();
}

std::shared_ptr<LoadableObject> LoadableObject::ClearNecessaryAll() {
    if (isDone_) return shared_from_this();
    SceneLoaderBase::RemoveOffer(this);
    SceneLoaderBase::RemoveLoadable(identifier_);
    dependent_scenes.reset();
    return shared_from_this();
}

OfferReply LoadableObject::TryShow(const std::string& currentScene, const std::string& targetScene) {
    // Reloading the current scene does not queue the item, even when that scene is on its list.
    if (currentScene != targetScene && dependent_scenes && Matches(*dependent_scenes, targetScene))
        SceneLoaderBase::AddLoadable(shared_from_this());
    return OfferReply::Skipped;
}

std::string LoadableObject::GetProgressBytesString() const {
    if (content_length == 0) return {};
    // NaN would pass through clamp, and converting it to an integer is undefined, so it counts as
    // no progress.
    double share = std::isnan(progress()) ? 0.0 : std::clamp(static_cast<double>(progress()), 0.0, 1.0);
    return BytesToString(static_cast<int64_t>(share * static_cast<double>(content_length)), content_length);
}

// Trailing zeros go first, then a bare point: 1.5 becomes "1.50" and then "1.5", 2 becomes "2.00",
// "2." and then "2". The point stops the loop, so the zero in "10.00" survives as "10".
static std::string ShortDecimal(double value) {
    double rounded = std::nearbyint(value * 100) / 100;  // the default rounding mode: halves to even
    std::string text = fmt::format("{:.2f}", rounded);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string LoadableObject::BytesToString(int64_t current, int64_t total) {
    // The total alone picks the unit, so both numbers share it. For 1536 of 2048 bytes the
    // logarithm ratio is 1.1, hence unit 1 and "1.5/2 Kb". A total of zero or less skips the
    // logarithm and stays in bytes.
    int unit =
        total > 0 ? static_cast<int>(std::floor(std::log(static_cast<double>(total)) / std::log(kBytesPerUnit))) : 0;
    // Totals beyond the last unit are still written in Gb, which also keeps the index inside
    // kUnits.
    unit = std::clamp(unit, 0, kLargestUnit);
    double scale = std::pow(kBytesPerUnit, unit);
    static constexpr const char* kUnits[] = {"b", "Kb", "Mb", "Gb"};
    return fmt::format("{}/{} {}", ShortDecimal(static_cast<double>(current) / scale),
                       ShortDecimal(static_cast<double>(total) / scale), kUnits[unit]);
}

bool LoadableObject::IsValidURL(const std::string& address) {
    // The whole text must match: lower-case scheme, a host of letters, digits, dots and hyphens,
    // an optional port, then an optional path without white space. A query needs a slash after the
    // host first.
    static const std::regex kHttpsAddress(R"(^https://[A-Za-z0-9.-]+(:[0-9]{1,5})?(/[^\s]*)?$)");
    return std::regex_match(address, kHttpsAddress);
}

}  // namespace framework
