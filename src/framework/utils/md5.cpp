/*
 * Computes the MD5 digest of a byte string as hexadecimal text. Md5Sum feeds the full 64-byte
 * blocks to Digest straight from the input, then a padded tail of one or two blocks from a local
 * buffer. The four state words carry the result from block to block, so the blocks must go in
 * order with the tail last.
 */
#include "framework/utils/md5.h"

#include <array>
#include <cstdint>

namespace framework::Utils {

namespace {
constexpr size_t kBlockBytes = 64;
constexpr size_t kLengthBytes = 8;  ///< the message length in bits closes the last block
constexpr uint8_t kFirstPadByte = 0x80;
constexpr int kBitsPerByte = 8;

// How far each of the 64 steps turns its word, four values a round.
constexpr std::array<uint32_t, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// The step constants: the integer part of 2^32 × |sin(i + 1)|.
constexpr std::array<uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<uint32_t, 4> kStart = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// `by` must lie in 1..31, since a shift by 32 is undefined; the values in kShifts run from 4 to
// 23.
uint32_t RotateLeft(uint32_t value, uint32_t by) { return (value << by) | (value >> (32 - by)); }

void Digest(std::array<uint32_t, 4>& state, const uint8_t* block) {
    std::array<uint32_t, 16> words{};
    for (size_t i = 0; i < words.size(); ++i)  // little-endian words, whatever the machine
        for (size_t b = 0; b < 4; ++b) words[i] |= static_cast<uint32_t>(block[i * 4 + b]) << (b * kBitsPerByte);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (uint32_t step = 0; step < 64; ++step) {
        uint32_t mix, word;
        // Each round of 16 steps has its own mixing function and its own order of visiting the 16
        // words. Step 17 is in the second round and reads word (5 * 17 + 1) % 16 = 6.
        switch (step / 16) {
            case 0:
                mix = (b & c) | (~b & d);
                word = step;
                break;
            case 1:
                mix = (d & b) | (~d & c);
                word = (5 * step + 1) % 16;
                break;
            case 2:
                mix = b ^ c ^ d;
                word = (3 * step + 5) % 16;
                break;
            default:
                mix = c ^ (b | ~d);
                word = (7 * step) % 16;
                break;
        }
        // The round picks a group of four shifts and the step cycles within it: step 17 uses entry
        // 1 * 4 + 1 = 5, a turn by 9.
        uint32_t turned = RotateLeft(a + mix + kSines[step] + words[word], kShifts[(step / 16) * 4 + step % 4]);
        a = d;
        d = c;
        c = b;
        b += turned;
    }
    // The mixed words are added to the incoming state instead of replacing it, which chains the
    // blocks and keeps the steps from simply being run backwards.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}
}  // namespace

std::string Md5Sum(std::string_view strToEncrypt) {
    std::array<uint32_t, 4> state = kStart;
    const auto* bytes = reinterpret_cast<const uint8_t*>(strToEncrypt.data());
    // Integer division rounds down to full blocks: 150 bytes give 128 here and leave 22 for the
    // tail.
    size_t whole = strToEncrypt.size() / kBlockBytes * kBlockBytes;
    for (size_t at = 0; at < whole; at += kBlockBytes) Digest(state, bytes + at);

    // The tail, a 1 bit, zeros, and the length in bits: one block, or two when the length does not fit after it.
    std::array<uint8_t, 2 * kBlockBytes> tail{};
    size_t rest = strToEncrypt.size() - whole;
    for (size_t i = 0; i < rest; ++i) tail[i] = bytes[whole + i];
    // The pad byte is added even when nothing is left over, so an empty text, or one of exactly 64
    // bytes, still gets a closing block.
    tail[rest] = kFirstPadByte;
    // A rest of 55 bytes just fits, as 55 + 1 + 8 = 64; a rest of 56 needs the second block.
    size_t tailBytes = rest + 1 + kLengthBytes <= kBlockBytes ? kBlockBytes : 2 * kBlockBytes;
    uint64_t bits = static_cast<uint64_t>(strToEncrypt.size()) * kBitsPerByte;
    for (size_t b = 0; b < kLengthBytes; ++b)
        tail[tailBytes - kLengthBytes + b] = static_cast<uint8_t>(bits >> (b * kBitsPerByte));
    for (size_t at = 0; at < tailBytes; at += kBlockBytes) Digest(state, tail.data() + at);

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint32_t word : state)
        for (size_t b = 0; b < 4; ++b) {
            // Bytes leave each word lowest first, matching how Digest reads them: a word of
            // 0x67452301 prints as "01234567".
            auto byte = static_cast<uint8_t>(word >> (b * kBitsPerByte));
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 0xF];
        }
    return hex;
}

}  // namespace framework::Utils
