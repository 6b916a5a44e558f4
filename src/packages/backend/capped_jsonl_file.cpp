#include "packages/backend/capped_jsonl_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace backend {

namespace {

/// Whether the file ends in the middle of a line: a writer was killed before its newline.
bool EndsMidLine(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char last = '\n';
    bool cut = ::lseek(fd, -1, SEEK_END) >= 0 && ::read(fd, &last, 1) == 1 && last != '\n';
    ::close(fd);
    return cut;
}

}  // namespace

bool CappedJsonlFile::Append(std::string_view line) {
    const int64_t length = static_cast<int64_t>(line.size()) + 1;
    if (length > capBytes_) {
        engine::Log::Warning("A line of {} bytes does not fit the {} byte cap of {}", length, capBytes_, path_);
        return false;
    }
    std::error_code error;
    std::filesystem::path path(path_);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    // A line cut short by a kill is closed first, so that the new one starts on a line of its own.
    std::string whole = EndsMidLine(path_) ? "\n" : "";
    const auto size = std::filesystem::file_size(path, error);
    if (!error && static_cast<int64_t>(size + whole.size()) + length > capBytes_) {
        std::filesystem::rename(path, RotatedPath(), error);
        if (error) {
            engine::Log::Warning("{} cannot be moved aside: {}", path_, error.message());
            return false;
        }
        whole.clear();
    }
    whole += line;
    whole += '\n';
    // One write of the whole line: a kill cuts it at most, and the next line starts afresh.
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    size_t written = 0;
    while (fd >= 0 && written < whole.size()) {
        ssize_t n = ::write(fd, whole.data() + written, whole.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const int failure = errno;
    if (fd >= 0) ::close(fd);
    if (written < whole.size()) {
        engine::Log::Warning("{} cannot be written: {}", path_, std::strerror(failure));
        return false;
    }
    return true;
}

}  // namespace backend
