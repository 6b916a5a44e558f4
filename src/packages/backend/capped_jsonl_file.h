#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

/// A file of one JSON record a line that never grows past its cap: a line that would take it over moves the file
/// to the same name with ".1" appended (replacing an older one) and starts it afresh. So the newest lines are
/// always kept and the two files together stay under twice the cap. Lines are appended and flushed at once, so a
/// crash loses at most the line being written.
class CappedJsonlFile {
public:
    CappedJsonlFile(std::string path, int64_t capBytes) : path_(std::move(path)), capBytes_(capBytes) {}

    /// Appends `line` (a newline is added); false when it is longer than the cap or cannot be written.
    bool Append(std::string_view line);
    const std::string& Path() const { return path_; }
    std::string RotatedPath() const { return path_ + ".1"; }
    int64_t CapBytes() const { return capBytes_; }

private:
    std::string path_;
    int64_t capBytes_;
};

}  // namespace backend
