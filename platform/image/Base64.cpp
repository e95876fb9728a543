/*
 * Converts bytes to Base64 text and back, working on groups of three bytes and four symbols packed
 * into the low 24 bits of an integer. Two tables built at compile time from the same alphabet
 * drive it: one maps a character to its 6-bit value, the other maps 12 bits to two symbols. Both
 * directions run a fast loop over whole groups, then treat a short last group apart. Decoding
 * checks as it goes and returns an error in place of partial output.
 */
#include "platform/image/Base64.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Symbol values end at 63, so this can't collide with one; "=" maps to it too, as it isn't in the
// alphabet.
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

// The two symbols of every 12-bit group, so a 3-byte group takes two lookups rather than four.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
    std::array<std::array<char, 2>, 4096> table{};
    // The high six bits give the first symbol: 0x4D6 is 19 and 22, so "TW".
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
    return table;
}

constexpr auto kPairs = MakePairTable();

}  // namespace

std::string_view ToString(Base64Error error) {
    switch (error) {
        case Base64Error::BadLength:
            return "length is not a multiple of four";
        case Base64Error::BadCharacter:
            return "character outside the Base64 alphabet";
        case Base64Error::BadPadding:
            return "bad padding";
    }
    return "unknown Base64 error";
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Rounds up to whole groups, so 4 bytes take 8 characters. Filling with "=" means the tail
    // below writes only its symbols.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const std::uint8_t* in = bytes.data();
    char* o = out.data();
    std::size_t left = bytes.size();
    for (; left >= 3; left -= 3, in += 3, o += 4) {
        const std::uint32_t v = std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
        std::memcpy(o, kPairs[v >> 12].data(), 2);
        std::memcpy(o + 2, kPairs[v & 0xFFF].data(), 2);
    }
    if (left > 0) {
        // The second byte is read only when it exists. The single byte 0x4D gives 19 and 16, so
        // "TQ==".
        const std::uint32_t v = std::uint32_t{in[0]} << 16 | (left == 2 ? std::uint32_t{in[1]} << 8 : 0);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        if (left == 2) o[2] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

Expected<std::vector<std::uint8_t>, Base64Error> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return Base64Error::BadLength;
    if (text.empty()) return std::vector<std::uint8_t>{};

    std::size_t padding = 0;
    // The text has at least four characters here, so looking two from the end stays in range.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t fullGroups = text.size() / 4 - (padding > 0 ? 1 : 0);

    std::vector<std::uint8_t> out(text.size() / 4 * 3 - padding);
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::uint8_t* o = out.data();
    for (std::size_t g = 0; g < fullGroups; ++g, in += 4, o += 3) {
        const std::uint32_t a = kDecode[in[0]], b = kDecode[in[1]], c = kDecode[in[2]], d = kDecode[in[3]];
        // Any invalid character sets the top bits of the table value, so one test covers all four.
        if ((a | b | c | d) & 0x80) {
            // An "=" decides the error even when the same group holds another bad character.
            for (int i = 0; i < 4; ++i)
                if (in[i] == '=') return Base64Error::BadPadding;
            return Base64Error::BadCharacter;
        }
        const std::uint32_t v = a << 18 | b << 12 | c << 6 | d;
        o[0] = static_cast<std::uint8_t>(v >> 16);
        o[1] = static_cast<std::uint8_t>(v >> 8);
        o[2] = static_cast<std::uint8_t>(v);
    }
    if (padding > 0) {
        // The last group: two or three symbols, then the padding.
        const std::size_t symbols = 4 - padding;
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < symbols; ++i) {
            const std::uint8_t s = kDecode[in[i]];
            // Catches a third "=", as in "A===", where only two were counted as padding.
            if (s == kInvalid) return in[i] == '=' ? Base64Error::BadPadding : Base64Error::BadCharacter;
            v |= std::uint32_t{s} << (18 - 6 * i);
        }
        // Bits below the last whole byte must be zero, as an encoder writes them.
        const std::uint32_t unused = padding == 2 ? 0xFFFF : 0xFF;
        // "TQ==" leaves 0x4D0000 and passes; "TR==" leaves 0x4D1000 and is refused, though both
        // would yield 0x4D.
        if (v & unused) return Base64Error::BadPadding;
        o[0] = static_cast<std::uint8_t>(v >> 16);
        if (padding == 1) o[1] = static_cast<std::uint8_t>(v >> 8);
    }
    return out;
}

}  // namespace engine
