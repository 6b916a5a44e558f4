/*
 * Answers questions about the machine from sysconf, uname, the processor table and the locale
 * variables. Each is read afresh on every call, and a fact the system does not give becomes a
 * fallback value rather than an error. Reachability is the exception: it is a stored value that
 * SetReachability replaces.
 */
#include "engine/core/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace engine::Device {

int SystemMemoryMb() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long size = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Multiplied in 64 bits before dividing: 4194304 pages of 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

int PointerBits() { return static_cast<int>(sizeof(void*) * 8); }
// The standard library may return 0 here when it cannot tell.
int ProcessorCount() { return static_cast<int>(std::thread::hardware_concurrency()); }

std::string Model() {
    utsname name{};
    if (::uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.machine;
}

namespace {
/// The value of the first line of the processor table that starts with `key`; nothing when there is none.
std::string ProcessorFact(std::string_view key) {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key)) continue;
        // Skips the padding and colon after the key. A line with no value is passed over, and the
        // search goes on.
        const size_t start = line.find_first_not_of(" \t:", key.size());
        if (start != std::string::npos) return line.substr(start);
    }
    return {};
}
}  // namespace

std::string ProcessorType() {
    std::string model = ProcessorFact("model name");
    return model.empty() ? "Unknown" : model;
}

int ProcessorFrequencyMhz() {
    const std::string clock = ProcessorFact("cpu MHz");
    double megahertz = 0;
    constexpr double kFastestMhz = 1e6;  ///< a reading past this is no clock
    // Reads the point as decimal whatever the locale and stops at the first character that does
    // not fit: "3600.000" gives 3600. On failure the zero stays.
    std::from_chars(clock.data(), clock.data() + clock.size(), megahertz);
    if (!(megahertz > 0)) return 0;  // also for a text that reads as no number
    return static_cast<int>(std::min(megahertz, kFastestMhz));
}

std::string OperatingSystem() {
    utsname name{};
    if (::uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

std::string Language() {
    // Follows the usual precedence of locale variables; an unset or unusable one passes the choice
    // to the next.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || std::strlen(value) < 2) continue;
        std::string code{static_cast<char>(std::tolower(value[0])), static_cast<char>(std::tolower(value[1]))};
        // Skips the plain locales: "C.UTF-8" gives "c." and "POSIX" gives "po", while "C" is
        // already too short. "ru_RU.UTF-8" gives "ru".
        if (code == "c." || code == "po" || !std::isalpha(static_cast<unsigned char>(code[1]))) continue;
        return code;
    }
    return "en";
}

namespace {
NetworkReachability reachability = NetworkReachability::LocalAreaNetwork;
}

NetworkReachability Reachability() { return reachability; }
void SetReachability(NetworkReachability value) { reachability = value; }

}  // namespace engine::Device
