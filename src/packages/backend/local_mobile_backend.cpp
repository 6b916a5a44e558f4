/*
 * Turns events, attributions and exceptions into JSON lines, each kind appended to its own capped
 * file. Events and attributions are written as they come, while the user id, custom keys and
 * recent log lines stay in memory and are copied into each crash report. Secrets are reduced to
 * flags before anything is stored or written.
 */
#include "packages/backend/local_mobile_backend.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/storage/files.h"

namespace backend {

namespace {
// Shared by analytics and attribution. It is filled by position, so a new or moved field must be
// matched in LogEvent and Attribution.
struct EventLine {
    double seconds = 0;  ///< real seconds since the game started
    std::string event;
    std::vector<BackendParameter> parameters;
    void Fields(engine::Record& r) {
        r("seconds", seconds);
        r("event", event);
        r("parameters", parameters);
    }
};

// Also filled by position, in Record: the order of these fields must match the values there.
struct CrashLine {
    double seconds = 0;
    std::string type;
    std::string message;
    std::string user_id;
    std::vector<BackendParameter> keys;
    std::deque<std::string> log;
    bool fatal = false;
    void Fields(engine::Record& r) {
        r("seconds", seconds);
        r("type", type);
        r("message", message);
        r("user_id", user_id);
        r("keys", keys);
        r("log", log);
        r("fatal", fatal);
    }
};

// A name that leaves the folder gives an empty path, reported once here; Write then skips that
// file while the others keep working.
std::string InFolder(const std::string& folder, const std::string& name) {
    std::string path = engine::Files::Inside(folder, name);
    if (path.empty()) engine::Log::Error("The back-end file name {} leaves the data folder", name);
    return path;
}

std::vector<BackendParameter> Recorded(const std::vector<BackendParameter>& parameters) {
    std::vector<BackendParameter> recorded;
    recorded.reserve(parameters.size());
    for (const BackendParameter& parameter : parameters) recorded.push_back(parameter.Recorded());
    return recorded;
}

// The result of Append is dropped: a failed write costs that line and a warning, and the caller is
// not told.
void Write(const CappedJsonlFile& file, std::string_view line) {
    if (!file.Path().empty()) const_cast<CappedJsonlFile&>(file).Append(line);
}
}  // namespace

LocalMobileBackend::LocalMobileBackend(const LocalBackendSettings& settings, const std::string& folder)
    : analytics_(InFolder(folder, settings.analytics_file), settings.file_cap_bytes),
      crashReports_(InFolder(folder, settings.crash_reports_file), settings.file_cap_bytes),
      attribution_(InFolder(folder, settings.attribution_file), settings.file_cap_bytes),
      crashLogLines_(settings.crash_log_lines) {}

void LocalMobileBackend::LogEvent(std::string_view name, const std::vector<BackendParameter>& parameters) {
    Write(analytics_, engine::ToJson(EventLine{engine::Time::Unscaled(), std::string(name), Recorded(parameters)}));
}

void LocalMobileBackend::Attribution(std::string_view name, const std::vector<BackendParameter>& parameters) {
    Write(attribution_, engine::ToJson(EventLine{engine::Time::Unscaled(), std::string(name), Recorded(parameters)}));
}

void LocalMobileBackend::CrashLog(std::string_view message) {
    // Returning early for a limit of 0 or less keeps the log empty. With a limit of 32, the 33rd
    // line pushes out the oldest.
    if (!crashCollection_ || crashLogLines_ <= 0) return;
    crashLog_.emplace_back(message);
    while (static_cast<int>(crashLog_.size()) > crashLogLines_) crashLog_.pop_front();
}

void LocalMobileBackend::RecordException(std::string_view type, std::string_view message) {
    Record(type, message, false);
}

void LocalMobileBackend::RecordUncaughtException(std::string_view type, std::string_view message) {
    Record(type, message, uncaughtFatal_);
}

void LocalMobileBackend::Record(std::string_view type, std::string_view message, bool fatal) {
    // With collection off the report is dropped, not kept for later. Writing a report does not
    // clear the log, so two in a row can carry the same lines.
    if (!crashCollection_) return;
    Write(crashReports_, engine::ToJson(CrashLine{engine::Time::Unscaled(), std::string(type), std::string(message),
                                                  userId_, customKeys_, crashLog_, fatal}));
}

void LocalMobileBackend::SetCustomKey(BackendParameter value) {
    // Reduced before it is held, which is why Record can write customKeys_ as they are.
    value = value.Recorded();
    for (BackendParameter& held : customKeys_) {
        if (held.name == value.name) {
            // A key set twice keeps its place and takes the new value, so names stay unique.
            held = std::move(value);
            return;
        }
    }
    customKeys_.push_back(std::move(value));
}

}  // namespace backend
