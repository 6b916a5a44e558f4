#include "packages/backend/capped_jsonl_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace backend {

bool CappedJsonlFile::Append(std::string_view line) {
    const int64_t length = static_cast<int64_t>(line.size()) + 1;
    if (length > capBytes_) {
        engine::Log::Warning("A line of {} bytes does not fit the {} byte cap of {}", length, capBytes_, path_);
        return false;
    }
    std::error_code error;
    std::filesystem::path path(path_);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    const auto size = std::filesystem::file_size(path, error);
    if (!error && static_cast<int64_t>(size) + length > capBytes_) {
        std::filesystem::rename(path, RotatedPath(), error);
        if (error) {
            engine::Log::Warning("{} cannot be moved aside: {}", path_, error.message());
            return false;
        }
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out) {
        engine::Log::Warning("{} cannot be written", path_);
        return false;
    }
    return true;
}

}  // namespace backend
