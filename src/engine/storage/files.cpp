#include "engine/storage/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine::Files {

namespace fs = std::filesystem;

static std::string chosenDataFolder;

static std::string XdgFolder(const char* variable, const char* fallback) {
    if (const char* set = std::getenv(variable); set && *set) return std::string(set) + "/crumple";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/" + fallback + "/crumple";
}

std::string DataFolder() {
    return chosenDataFolder.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : chosenDataFolder;
}

std::string CacheFolder() {
    return chosenDataFolder.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : chosenDataFolder + "/cache";
}

void SetDataFolder(std::string folder) { chosenDataFolder = std::move(folder); }

static std::string TemporaryPrefix(const fs::path& target) { return target.filename().string() + ".tmp"; }

/// A write killed before its rename leaves its temporary file (named after the writing process) behind. The next
/// write of the same file removes those of processes that are gone, so a game that is often killed while saving,
/// as phones do, does not fill the folder.
static void RemoveLeftovers(const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t writer = static_cast<pid_t>(std::stol(digits));
        if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;  // it may still be writing
        std::error_code ignored;
        fs::remove(entry->path(), ignored);
    }
}

bool WriteAtomic(const std::string& path, std::string_view content) {
    std::error_code error;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write '{}': {}", path, std::strerror(errno));
        return false;
    }
    size_t written = 0;
    while (written < content.size()) {
        ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("Cannot write '{}': {}", path, std::strerror(errno));
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot replace '{}': {}", path, std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    RemoveLeftovers(target);
    return true;
}

std::optional<std::string> Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Remove(const std::string& path) {
    std::error_code error;
    return fs::remove(path, error);
}

std::string Inside(const std::string& folder, std::string_view name) {
    fs::path relative(name);
    if (name.empty() || relative.is_absolute()) return {};
    for (const auto& part : relative)
        if (part == "..") return {};
    return (fs::path(folder) / relative).string();
}

}  // namespace engine::Files
