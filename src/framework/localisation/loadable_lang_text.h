#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/core/tarvo_settings.h"
#include "framework/localisation/localization_text.h"
#include "framework/scenes/loadable_object.h"

namespace framework {

/// The work item that reads one language's text table: from the game's resources, or from a web address with a
/// copy kept in the cache folder, which later starts of the same game version read instead.
class LoadableLangText : public LoadableObject {
public:
    using LoadResult = std::function<void(std::optional<LocalizationText> result, bool successfully, Language lang)>;
    static constexpr std::string_view cacheFolder = "/CachedText/";
    static constexpr int kDownloadTimeoutMs = 10000;

    LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang);

    /// A saw-tooth that climbs to 1 every second of game time: the table has no byte count to show.
    float progress() const override;
    std::string Name() const override { return "LoadableLangText"; }

    /// The cache file of a table address: the last part of the address, the game's version and ".t".
    static std::optional<std::string> GetCachePath(const std::string& url);
    /// An address the table is downloaded from: https, or plain http to this machine (a local table server).
    static bool IsWebAddress(const std::string& identifier);

private:
    engine::Routine GetInstruction() override;
    static engine::Routine Work(std::shared_ptr<LoadableLangText> self);
    void LoadFromResources();
    bool LoadFromCache(const std::string& cachedPath);
    void Report(std::optional<LocalizationText> table);

    TextFormat format_ = TextFormat::none;
    Language targetLang_ = Language::None;
    LoadResult onDone_;
};

}  // namespace framework
