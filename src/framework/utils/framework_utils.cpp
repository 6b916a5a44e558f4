/*
 * Gathers small helpers for float comparison, an install identifier, stored time stamps, text
 * clean-up and display formatting, plus a process-wide store of values by name. Time stamps travel
 * as decimal text: SetCurrentTimeToPref encodes the clock into a preference, and HasTimePassed
 * parses and decodes that text before comparing it with the clock. The identifier and the stamp
 * are both set in the preferences first and only then is NextFrameCall asked to save. The named
 * store is one function-local map that SetVar, RemoveVar and Find share.
 */
#include "framework/utils/framework_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include "engine/core/time.h"
#include "engine/os/screen.h"
#include "engine/storage/preferences.h"
#include "framework/core/next_frame_call.h"

namespace framework {

namespace Utils {

static constexpr std::string_view kUidKey = "UID";
/// 100-nanosecond ticks from 0001-01-01 to 1970-01-01.
static constexpr int64_t kTicksAtUnixEpoch = 621355968000000000LL;
static constexpr int64_t kTicksPerSecond = 10000000LL;
// A stamp keeps its ticks in the low 62 bits and a kind mark in the top two, so encoding and
// decoding must use the same mask. The mark sets the highest bit, so an encoded stamp is negative
// as int64_t and its stored text starts with a minus sign.
static constexpr uint64_t kTickBits = (uint64_t{1} << 62) - 1;
static constexpr uint64_t kLocalTimeMark = uint64_t{2} << 62;
// 250 years of 365 days are 7,884,000,000 seconds, or about 7.88e18 nanoseconds, which stays below
// the 64-bit limit of about 9.22e18.
static constexpr int64_t kLargestStampSeconds = 250LL * 365 * 24 * 3600;

bool Approximately(float a, float b) {
    constexpr float kRelativeTolerance = 1e-6f;
    constexpr float kSmallestFloats = 8;
    // The relative part shrinks to nothing near zero, and the comparison below is strict, so
    // without the floor 0 would not equal 0. For 1000 and 1000.0005 the tolerance is about 0.001
    // and they count as equal.
    float tolerance = std::max(kRelativeTolerance * std::max(std::abs(a), std::abs(b)),
                               std::numeric_limits<float>::denorm_min() * kSmallestFloats);
    return std::abs(b - a) < tolerance;
}

std::string GetUID() {
    if (engine::Preferences::HasKey(kUidKey)) return engine::Preferences::GetString(kUidKey);
    std::random_device entropy;
    std::mt19937_64 generator((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
    uint64_t high = generator(), low = generator();
    high = (high & ~0xF000ULL) | 0x4000ULL;                // version 4: random
    // Only the top two bits of the fourth group are fixed, to binary 10, so that group starts with
    // 8, 9, a or b.
    low = (low & ~(0xC000ULL << 48)) | (0x8000ULL << 48);  // the standard variant
    std::string uid = fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                                  high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFULL);
    engine::Preferences::SetString(kUidKey, uid);
    NextFrameCall::SavePrefs();
    return uid;
}

int64_t EncodeTimeStamp(std::chrono::system_clock::time_point when) {
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    int64_t ticks = kTicksAtUnixEpoch + sinceEpoch / 100;
    return static_cast<int64_t>((static_cast<uint64_t>(ticks) & kTickBits) | kLocalTimeMark);
}

std::optional<std::chrono::system_clock::time_point> DecodeTimeStamp(int64_t stamp) {
    auto ticks = static_cast<int64_t>(static_cast<uint64_t>(stamp) & kTickBits);
    // The clock counts nanoseconds in 64 bits, about 292 years either side of 1970; a stamp beyond is not ours.
    int64_t seconds = (ticks - kTicksAtUnixEpoch) / kTicksPerSecond;
    // This test has to come before the multiplication by 100, because 62 bits of ticks can
    // overflow there.
    if (seconds > kLargestStampSeconds || seconds < -kLargestStampSeconds) return std::nullopt;
    std::chrono::nanoseconds sinceEpoch((ticks - kTicksAtUnixEpoch) * 100);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

void SetCurrentTimeToPref(std::string_view prefKey) {
    engine::Preferences::SetString(prefKey, std::to_string(EncodeTimeStamp(engine::Clock::Now())));
    NextFrameCall::SavePrefs();
}

bool HasTimePassed(std::string_view prefKey, std::chrono::seconds delay, bool defVal) {
    std::string text = engine::Preferences::GetString(prefKey);
    if (text.empty()) return defVal;
    int64_t stamp = 0;
    try {
        size_t used = 0;
        stamp = std::stoll(text, &used);
        // The parser stops at the first character that is not a digit, so "12abc" would pass as 12
        // without this check. Text with no number, or one too large for 64 bits, throws instead
        // and also ends in the default.
        if (used != text.size()) return defVal;
    } catch (const std::exception&) {
        return defVal;
    }
    std::optional<std::chrono::system_clock::time_point> when = DecodeTimeStamp(stamp);
    if (!when) return defVal;
    return engine::Clock::Now() > *when + delay;
}

std::string UnencodeHtml(std::string text) {
    // After a removal the search resumes at the same index, since the following text has moved up
    // to it: "a&#233;&#234;b" becomes "ab".
    for (size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at)) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) break;  // an open reference and what follows it stay as written
        text.erase(at, end - at + 1);
    }
    return text;
}

float GetAspectDelta(float min_aspect, float max_aspect) {
    if (engine::Screen::Height() <= 0) return 0;
    float low = std::min(min_aspect, max_aspect), high = std::max(min_aspect, max_aspect);
    float aspect = std::clamp(
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()), low, high);
    // Equal to (aspect - low) / (high - low). With bounds 1.5 and 2 and an aspect of 1.75 this is
    // (0.875 - 0.75) / 0.25 = 0.5.
    return (aspect / high - low / high) / (1 - low / high);
}

/// At least two digits after the sign: -1 reads "-01".
static std::string TwoDigits(int64_t value) {
    return fmt::format("{}{:02}", value < 0 ? "-" : "", value < 0 ? -value : value);
}

std::string FormatSeconds(float elapsed) {
    static constexpr int kHundredthsPerMinute = 6000, kHundredthsPerSecond = 100;
    static constexpr double kLongest = 9e17;  // hundredths; beyond, they would not fit in 64 bits
    if (std::isnan(elapsed)) elapsed = 0;
    // The product is taken in single precision, as the seconds are given: 0.29 s reads "00.29", where the exact
    // product of the float nearest 0.29 (28.99999...) would truncate to 28.
    float product = elapsed * static_cast<float>(kHundredthsPerSecond);
    // The clamp comes before the cast because converting a floating value that does not fit in the
    // integer is undefined, and infinity can arrive here.
    auto hundredths = static_cast<int64_t>(std::clamp(static_cast<double>(product), -kLongest, kLongest));
    // For 83.5 seconds there are 8350 hundredths: 1 minute, then 2350 / 100 = 23 seconds and 50
    // hundredths, giving "01:23.50".
    return TwoDigits(hundredths / kHundredthsPerMinute) + ":" +
           TwoDigits((hundredths % kHundredthsPerMinute) / kHundredthsPerSecond) + "." +
           TwoDigits(hundredths % kHundredthsPerSecond);
}

}  // namespace Utils

namespace BufferManager {
// The map is built on first use, so other static objects can use the store during start-up.
static std::map<std::string, std::any>& Buffer() {
    static std::map<std::string, std::any> buffer;
    return buffer;
}
void SetVar(const std::string& key, std::any value) { Buffer()[key] = std::move(value); }
void RemoveVar(const std::string& key) { Buffer().erase(key); }
// The pointer leads into the map itself: it is valid until that key is removed, and a later SetVar
// on the key changes the value it shows.
const std::any* Find(const std::string& key) {
    auto found = Buffer().find(key);
    return found == Buffer().end() ? nullptr : &found->second;
}
}  // namespace BufferManager

}  // namespace framework
