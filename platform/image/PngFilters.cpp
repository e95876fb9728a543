/*
 * Turns rows of pixel bytes into PNG filter residuals and back. ChooseFilter prices a row under
 * four filters in one pass, FilterRow writes the row under a given type, and UnfilterRow rebuilds
 * it. Nothing is kept between calls: the caller supplies the previous row each time, and decoding
 * must go from the first row on because a row may be predicted from the restored one above it.
 */
#include "platform/image/PngFilters.h"

#include <cstdlib>
#include <cstring>

namespace engine::png_filters {

namespace {

constexpr std::size_t kBpp = 4;

// Wraps the residual to a byte first, as the file stores it: 250 - 5 = 245 counts as -11, so 11.
// The result is at most 128.
inline int Magnitude(int residual) {
    const int s = static_cast<std::int8_t>(static_cast<std::uint8_t>(residual));
    return s < 0 ? -s : s;
}

inline int PaethPredictor(int a, int b, int c) {
    // With p = a + b - c these are the distances from p to a, b and c. Ties go to a, then b. For a
    // = 10, b = 20, c = 12 they are 8, 2 and 6, so b is taken.
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    // Selects rather than branches: the choice flips from byte to byte in real images.
    const int bc = pb <= pc ? b : c;
    return (pa <= pb && pa <= pc) ? a : bc;
}

// Keeps the low eight bits, which makes filtering reversible: 5 - 10 is stored as 251, and 251 +
// 10 = 261 comes back as 5.
inline std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(v);
}

}  // namespace

FilterType ChooseFilter(const std::uint8_t* cur, const std::uint8_t* prev, std::size_t n) {
    // All costs in one pass; the loops are branch-free so the compiler can vectorise them. Paeth is not
    // a candidate: its inverse is a serial chain of data-dependent selects that made decoding our own
    // pictures twice as slow, for a few percent of size on painted textures.
    std::uint32_t none = 0, sub = 0, up = 0, avg = 0;
    const std::size_t head = n < kBpp ? n : kBpp;
    for (std::size_t i = 0; i < head; ++i) {
        const int x = cur[i], b = prev[i];
        none += Magnitude(x);
        sub += Magnitude(x);
        up += Magnitude(x - b);
        avg += Magnitude(x - (b >> 1));
    }
    for (std::size_t i = kBpp; i < n; ++i) {
        const int x = cur[i], a = cur[i - kBpp], b = prev[i];
        none += Magnitude(x);
        sub += Magnitude(x - a);
        up += Magnitude(x - b);
        avg += Magnitude(x - ((a + b) >> 1));
    }
    FilterType best = kNone;
    std::uint32_t bestCost = none;
    const std::uint32_t costs[] = {sub, up, avg};
    for (int f = 0; f < 3; ++f) {
        // Strict comparison, so a tie keeps the earlier filter. The order of costs must follow the
        // enum: index 0 is kSub, which is 1.
        if (costs[f] < bestCost) {
            bestCost = costs[f];
            best = static_cast<FilterType>(f + 1);
        }
    }
    return best;
}

void FilterRow(FilterType type, const std::uint8_t* cur, const std::uint8_t* prev, std::uint8_t* out,
               std::size_t n) {
    const std::size_t head = n < kBpp ? n : kBpp;
    switch (type) {
        case kNone:
            std::memcpy(out, cur, n);
            return;
        case kSub:
            for (std::size_t i = 0; i < head; ++i) out[i] = cur[i];
            // Predicts from the unfiltered cur, so out must not overlap it.
            for (std::size_t i = kBpp; i < n; ++i) out[i] = Byte(cur[i] - cur[i - kBpp]);
            return;
        case kUp:
            for (std::size_t i = 0; i < n; ++i) out[i] = Byte(cur[i] - prev[i]);
            return;
        case kAverage:
            for (std::size_t i = 0; i < head; ++i) out[i] = Byte(cur[i] - (prev[i] >> 1));
            for (std::size_t i = kBpp; i < n; ++i) out[i] = Byte(cur[i] - ((cur[i - kBpp] + prev[i]) >> 1));
            return;
        case kPaeth:
            // Without left neighbours a and c count as 0, and the Paeth predictor reduces to the
            // byte above.
            for (std::size_t i = 0; i < head; ++i) out[i] = Byte(cur[i] - prev[i]);
            for (std::size_t i = kBpp; i < n; ++i)
                out[i] = Byte(cur[i] - PaethPredictor(cur[i - kBpp], prev[i], prev[i - kBpp]));
            return;
    }
}

bool UnfilterRow(std::uint8_t type, const std::uint8_t* f, const std::uint8_t* prev, std::uint8_t* out,
                 std::size_t n, std::size_t bpp) {
    const std::size_t head = n < bpp ? n : bpp;
    switch (type) {
        case kNone:
            std::memcpy(out, f, n);
            return true;
        case kSub:
            for (std::size_t i = 0; i < head; ++i) out[i] = f[i];
            // Reads bytes this loop has just restored, so it must run left to right.
            for (std::size_t i = bpp; i < n; ++i) out[i] = Byte(f[i] + out[i - bpp]);
            return true;
        case kUp:
            for (std::size_t i = 0; i < n; ++i) out[i] = Byte(f[i] + prev[i]);
            return true;
        case kAverage:
            for (std::size_t i = 0; i < head; ++i) out[i] = Byte(f[i] + (prev[i] >> 1));
            for (std::size_t i = bpp; i < n; ++i) out[i] = Byte(f[i] + ((out[i - bpp] + prev[i]) >> 1));
            return true;
        case kPaeth:
            for (std::size_t i = 0; i < head; ++i) out[i] = Byte(f[i] + prev[i]);
            for (std::size_t i = bpp; i < n; ++i)
                out[i] = Byte(f[i] + PaethPredictor(out[i - bpp], prev[i], prev[i - bpp]));
            return true;
        default:
            return false;
    }
}

}  // namespace engine::png_filters
