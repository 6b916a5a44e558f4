#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

/// A 64-bit FNV-1a hash, fed piece by piece: the same pieces in the same order give the same value in every run and
/// on every machine, which is what a state hash or a cache key needs.
struct Fnv1a {
    /// Not the published offset basis (14695981039346656037), which has one digit more: every state hash and
    /// picture cache key the game has made so far starts from this one, so it stays.
    static constexpr uint64_t kStart = 1469598103934665603ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    uint64_t value = kStart;

    /// Mixes in one piece of up to 64 bits as a whole, not byte by byte.
    void Add(uint64_t piece) { value = (value ^ piece) * kPrime; }
    /// Mixes in a float's bits, so that values that differ in the last bit differ here too.
    void AddBits(float number) {
        uint32_t bits;
        std::memcpy(&bits, &number, sizeof bits);
        Add(bits);
    }
    /// Mixes in each byte of `text`.
    void AddBytes(std::string_view text) {
        for (char c : text) Add(static_cast<uint8_t>(c));
    }
};

}  // namespace engine
