/*
 * Works out the game's folders and reads and writes whole files through POSIX calls, reporting
 * failures as results and log lines. Paths start from DataFolder, which is worked out afresh on
 * each call from the chosen folder or the environment. WriteAtomic fills a temporary file, renames
 * it over the target and then clears the temporaries of dead processes. ReadFile checks what it
 * has opened before reading and gives an outcome with a reason. MoveAside and WriteAside put
 * damaged content under a time-stamped name and prune older copies only once the new one is in
 * place.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine::Files {

namespace fs = std::filesystem;

static std::string chosenDataFolder;

// An empty variable counts as unset, and so does an empty HOME, which leaves /tmp. With
// HOME=/home/me and XDG_DATA_HOME unset, the data folder is /home/me/.local/share/crumple.
static std::string XdgFolder(const char* variable, const char* fallback) {
    if (const char* set = std::getenv(variable); set && *set) return std::string(set) + "/crumple";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/" + fallback + "/crumple";
}

std::string DataFolder() {
    return chosenDataFolder.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : chosenDataFolder;
}

std::string CacheFolder() {
    // A chosen folder holds the cache too: /data gives /data/cache.
    return chosenDataFolder.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : chosenDataFolder + "/cache";
}

void SetDataFolder(std::string folder) { chosenDataFolder = std::move(folder); }

// WriteAtomic spells the same ".tmp" ending itself before the process id, so the two must change
// together or leftovers are no longer found.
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
        // At most nine digits keep the number below 2^31, so std::stol cannot overflow and the
        // cast to pid_t loses nothing.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t writer = static_cast<pid_t>(std::stol(digits));
        // Signal 0 sends nothing and only asks whether the process exists. EPERM means it exists
        // under another user, so only ESRCH lets the file go.
        if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;  // it may still be writing
        std::error_code ignored;
        fs::remove(entry->path(), ignored);
    }
}

bool WriteAtomic(const std::string& path, std::string_view content) {
    std::error_code error;
    fs::path target(path);
    // A failure here is not reported on its own: the open below then fails and logs the reason.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    // The temporary stands in the target's own folder because rename cannot cross file systems.
    // The process id keeps two processes from writing into one temporary.
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write '{}': {}", path, std::strerror(errno));
        return false;
    }
    size_t written = 0;
    // write may take fewer bytes than asked: when 4 of 10 are taken, the next round writes 6 from
    // offset 4. Empty content skips the loop and leaves an empty file.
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
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete content. When the sync fails, the rename is not tried and the old file stays.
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

FileRead ReadFile(const std::string& path, size_t largest) {
    FileRead read;
    // Not blocking: opening a pipe with no writer would otherwise wait for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a file stands where the path needs a folder, so nothing can exist below
        // it.
        read.outcome = errno == ENOENT || errno == ENOTDIR ? ReadOutcome::Missing : ReadOutcome::Unreadable;
        read.problem = std::strerror(errno);
        return read;
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so type and size belong to the file being read even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &status) != 0) {
        read.outcome = ReadOutcome::Unreadable;
        read.problem = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        read.outcome = ReadOutcome::NotAFile;
        read.problem = S_ISDIR(status.st_mode) ? "a folder, not a file" : "a pipe or a device, not a file";
    } else if (static_cast<uint64_t>(status.st_size) > largest) {
        read.outcome = ReadOutcome::TooLarge;
        read.problem = fmt::format("{} bytes, more than the {} read at most", status.st_size, largest);
    } else {
        read.outcome = ReadOutcome::Read;
        read.content.resize(static_cast<size_t>(status.st_size));
        size_t got = 0;
        // A file that grows while it is read is read up to the limit and one byte more, to tell.
        for (;;) {
            // A full buffer does not prove the end of the file, so it grows for one more read.
            // With the default limit, a 10-byte file fills its 10 bytes, the buffer grows to 4096,
            // the next read returns 0 and the loop ends.
            if (got == read.content.size()) {
                if (read.content.size() > largest) break;
                read.content.resize(std::min(largest + 1, std::max<size_t>(got * 2, 4096)));
            }
            ssize_t n = ::read(fd, read.content.data() + got, read.content.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                read.outcome = ReadOutcome::Unreadable;
                read.problem = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        // Cuts off the unused growth, and the tail of a file that shrank after fstat.
        read.content.resize(got);
        if (read.outcome == ReadOutcome::Read && got > largest) {
            read.outcome = ReadOutcome::TooLarge;
            read.problem = fmt::format("more than the {} bytes read at most", largest);
        }
    }
    ::close(fd);
    if (read.outcome != ReadOutcome::Read) read.content.clear();
    return read;
}

std::optional<std::string> Read(const std::string& path) {
    FileRead read = ReadFile(path);
    if (read.outcome != ReadOutcome::Read) return std::nullopt;
    return std::move(read.content);
}

std::string DamagedFolder() { return DataFolder() + "/damaged"; }

namespace {

/// "<kind>-20270301T090000.000Z.json" for the wall clock's moment, a millisecond later for each name already taken.
/// Names of one kind sort as their times do.
std::string FreeDamagedName(const fs::path& folder, std::string_view kind) {
    using namespace std::chrono;
    auto moment = time_point_cast<milliseconds>(Clock::Now());
    for (;; moment += milliseconds(1)) {
        auto day = floor<days>(moment);
        year_month_day date(day);
        hh_mm_ss time(moment - day);
        std::string name =
            fmt::format("{}-{:04}{:02}{:02}T{:02}{:02}{:02}.{:03}Z.json", kind, static_cast<int>(date.year()),
                        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                        time.minutes().count(), time.seconds().count(), time.subseconds().count());
        std::error_code error;
        // exists follows links and calls a dangling one absent, so is_symlink is asked too. If
        // 090000.000 is taken, the next try is 090000.001.
        if (!fs::exists(folder / name, error) && !fs::is_symlink(folder / name, error)) return name;
    }
}

/// Removes the oldest copies of `kind` beyond the kept number.
void KeepNewestCopies(const fs::path& folder, std::string_view kind) {
    const std::string prefix = std::string(kind) + "-";
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::string name = entry->path().filename().string();
        // The digit test keeps kinds apart that share a beginning: for "save", the name
        // "save-old-2027..." is left alone.
        if (name.compare(0, prefix.size(), prefix) == 0 && name.size() > prefix.size() &&
            std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    // Sorted names run from oldest to newest. With 10 copies and 8 kept, indices 0 and 1 are
    // removed; with 8 or fewer, none.
    for (size_t i = 0; i + kKeptDamagedCopies < names.size(); ++i) {
        std::error_code ignored;
        // remove_all, because MoveAside may have put a whole folder here.
        fs::remove_all(folder / names[i], ignored);
    }
}

}  // namespace

std::string MoveAside(const std::string& path, std::string_view kind) {
    fs::path folder(DamagedFolder());
    std::error_code error;
    fs::create_directories(folder, error);
    fs::path target = folder / FreeDamagedName(folder, kind);
    // rename moves the entry itself without opening it, which is why a pipe or a folder can be
    // moved as well.
    if (::rename(path.c_str(), target.c_str()) != 0) {
        Log::Error("Cannot put '{}' aside in '{}': {}", path, folder.string(), std::strerror(errno));
        return {};
    }
    KeepNewestCopies(folder, kind);
    return target.string();
}

std::string WriteAside(std::string_view content, std::string_view kind) {
    fs::path folder(DamagedFolder());
    std::error_code error;
    fs::create_directories(folder, error);
    fs::path target = folder / FreeDamagedName(folder, kind);
    // WriteAtomic has already logged the reason, and returning here leaves the older copies
    // unpruned.
    if (!WriteAtomic(target.string(), content)) return {};
    KeepNewestCopies(folder, kind);
    return target.string();
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Remove(const std::string& path) {
    std::error_code error;
    // False covers both a failure and a path where nothing stood.
    return fs::remove(path, error);
}

std::string Inside(const std::string& folder, std::string_view name) {
    fs::path relative(name);
    if (name.empty() || relative.is_absolute()) return {};
    // Whole components are compared, so "a..b" passes while "a/../b" is refused although it would
    // end up inside.
    for (const auto& part : relative)
        if (part == "..") return {};
    return (fs::path(folder) / relative).string();
}

}  // namespace engine::Files
