/*
 * Converts between bytes and base64 text by passing bits through an integer buffer: the decoder
 * adds six and takes out eight, the encoder adds eight and takes out six. `bits` counts those
 * still waiting; bits already used stay above them until shifted out, so each read is masked.
 */
#include "framework/utils/base64.h"

#include <array>
#include <cstdint>

namespace framework {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;
constexpr int kBitsPerDigit = 6;
constexpr int kBitsPerByte = 8;

constexpr std::array<int, 256> DigitValues() {
    std::array<int, 256> values{};
    values.fill(kNotBase64);
    for (size_t i = 0; i < kAlphabet.size(); ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return values;
}

bool Skipped(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view text) {
    static constexpr std::array<int, 256> kValues = DigitValues();
    std::string bytes;
    uint32_t buffer = 0;
    int bits = 0, digits = 0, padding = 0;
    for (char c : text) {
        if (Skipped(c)) continue;
        if (c == '=') {
            ++padding;
            ++digits;
            continue;
        }
        int value = kValues[static_cast<unsigned char>(c)];
        if (value == kNotBase64 || padding > 0) return std::nullopt;  // a digit after the padding
        buffer = (buffer << kBitsPerDigit) | static_cast<uint32_t>(value);
        bits += kBitsPerDigit;
        ++digits;
        if (bits >= kBitsPerByte) {
            bits -= kBitsPerByte;
            // For "TQ" the digits 19 and 16 make a buffer of 1232 with 12 bits; shifting by 4
            // leaves 77, the byte 'M'.
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    // Padding counts towards the groups of four, so "TQ==" passes and "TQ" alone does not. Empty
    // text passes too and gives an empty string.
    if (digits % 4 != 0 || padding > 2) return std::nullopt;
    return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : bytes) {
        buffer = (buffer << kBitsPerByte) | static_cast<unsigned char>(c);
        bits += kBitsPerByte;
        while (bits >= kBitsPerDigit) {
            bits -= kBitsPerDigit;
            text.push_back(kAlphabet[(buffer >> bits) & 0x3f]);
        }
    }
    // One byte over leaves 2 bits, two leave 4; zeros on the right fill the last digit. 'M' leaves
    // 01, which becomes 010000, the digit 'Q'.
    if (bits > 0) text.push_back(kAlphabet[(buffer << (kBitsPerDigit - bits)) & 0x3f]);
    while (text.size() % 4 != 0) text.push_back('=');
    return text;
}

}  // namespace framework
