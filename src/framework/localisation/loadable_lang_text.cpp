/*
 * Fetches one language's text table and hands it to a callback, as a routine the loading queue
 * runs. An identifier that is a web address is looked up in the cache folder first and downloaded
 * when that fails; anything else is read from the game's resources. Each of these paths ends in
 * one report to the callback, with the table or with nothing. A downloaded table is cached only
 * after it has parsed and been reported.
 */
#include "framework/localisation/loadable_lang_text.h"

#include <cmath>
#include <filesystem>
#include <regex>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/scene/resources.h"
#include "engine/storage/files.h"
#include "framework/core/catched_exception.h"
#include "framework/core/channel_log.h"
#include "framework/localisation/localization_manager.h"

namespace framework {

// Gives the address or path without a file extension; the format's extension is added when the
// table is read or requested. A language with no root gets just its lower-case name and the
// postfix.
static std::string TableIdentifier(const PathInfo& path, Language lang) {
    return path.GetRoot(lang, true).value_or("") + LowerName(lang) + path.postfix;
}

LoadableLangText::LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang)
    : LoadableObject(TableIdentifier(path, targetLang)) {
    // A refused format leaves the format at none and the callback unset, so the routine later ends
    // at once and nothing is reported.
    if (format == TextFormat::Obsolete || format == TextFormat::none) {
        TarvoDebugExtensions::Error(
            TarvoDebug::Localization,
            fmt::format("LoadableLangText are not supported text format {}", engine::EnumName(format)));
        return;
    }
    format_ = format;
    onDone_ = std::move(onDone);
    targetLang_ = targetLang;
}

float LoadableLangText::progress() const {
    // Only the fraction of the current second counts: 12.25 s gives 0.25.
    double seconds = engine::Time::Now();
    return static_cast<float>(std::clamp(seconds - std::floor(seconds), 0.0, 1.0));
}

bool LoadableLangText::IsWebAddress(const std::string& identifier) {
    static const std::regex kLoopback(R"(^http://(127\.0\.0\.1|localhost)(:[0-9]{1,5})?/[^\s]*$)");
    return IsValidURL(identifier) || std::regex_match(identifier, kLoopback);
}

// Gives nothing when the folder cannot be made; the table is then downloaded without being cached.
std::optional<std::string> LoadableLangText::GetCachePath(const std::string& url) {
    std::string folder = engine::Files::CacheFolder() + std::string(cacheFolder);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("LoadableLangText cannot make the cache folder {}: {}", folder, error.message());
        return std::nullopt;
    }
    // With no slash, rfind gives npos, and adding 1 wraps to 0, so the whole string is the name.
    std::string name = url.substr(url.rfind('/') + 1);
    return folder + name + ConstSettings::ApplicationVersion() + ".t";
}

void LoadableLangText::Report(std::optional<LocalizationText> table) {
    if (!onDone_) return;
    bool successfully = table.has_value();
    CatchedException::Guard("LoadableLangText", [&] { onDone_(std::move(table), successfully, targetLang_); });
}

// A missing file and one that does not parse are reported alike, as no table.
void LoadableLangText::LoadFromResources() {
    std::optional<LocalizationText> table;
    std::string path = identifier() + LocalizationManager::FileExtension(format_);
    if (std::optional<std::string> text = engine::Resources::ReadText(path))
        table = LocalizationText::TryParse(*text, format_, engine::EnumName(targetLang_));
    Report(std::move(table));
}

// True means the table has already been reported and the caller must stop; false means nothing was
// reported yet.
bool LoadableLangText::LoadFromCache(const std::string& cachedPath) {
    if (!engine::Files::Exists(cachedPath)) return false;
    engine::Files::FileRead read = engine::Files::ReadFile(cachedPath);
    if (read.outcome != engine::Files::ReadOutcome::Read) {
        engine::Log::Error("LoadableLangText: Read cache error: {} {}", cachedPath, read.problem);
        // Emptying the content sends a failed read down the same way as an empty file, to the
        // removal below.
        read.content.clear();
    }
    if (!read.content.empty()) {
        if (auto table = LocalizationText::TryParse(read.content, format_, engine::EnumName(targetLang_))) {
            Report(std::move(table));
            return true;
        }
    }
    // An empty, unreadable or broken copy is thrown away and the table downloaded again.
    if (!engine::Files::Remove(cachedPath)) engine::Log::Error("LoadableLangText: Delete cache error: {}", cachedPath);
    return false;
}

engine::Routine LoadableLangText::GetInstruction() {
    return Work(std::static_pointer_cast<LoadableLangText>(shared_from_this()));
}

// The shared pointer is a parameter, so it lives in the coroutine's frame and keeps the item alive
// across the waits.
engine::Routine LoadableLangText::Work(std::shared_ptr<LoadableLangText> self) {
    if (self->format_ == TextFormat::none) co_return;
    if (!IsWebAddress(self->identifier())) {
        self->LoadFromResources();
        co_return;
    }
    std::optional<std::string> cachedPath = GetCachePath(self->identifier());
    if (cachedPath && self->LoadFromCache(*cachedPath)) co_return;

    engine::Task<engine::HttpResponse> request =
        engine::HttpGet(self->identifier() + LocalizationManager::FileExtension(self->format_), kDownloadTimeoutMs);
    co_await engine::Finished(request);
    // A failed request becomes a response with an empty body, which is enough to send it to the
    // warning branch.
    engine::HttpResponse response = request.Failed() ? engine::HttpResponse{0, {}, request.Error()} : request.Result();
    std::optional<LocalizationText> table;
    if (response.Ok() && !response.body.empty())
        table = LocalizationText::TryParse(response.body, self->format_, engine::EnumName(self->targetLang_));
    else
        engine::Log::Warning("LoadableLangText: {} gave status {} {}", self->identifier(), response.status,
                             response.error);
    // Noted before the table is moved into the report, as it decides afterwards whether the body
    // is cached.
    bool successfully = table.has_value();
    self->Report(std::move(table));
    co_await engine::NextFrame();
    if (successfully && cachedPath && !engine::Files::WriteAtomic(*cachedPath, response.body))
        engine::Log::Error("LoadableLangText: Write cache error: {}", *cachedPath);
}

}  // namespace framework
