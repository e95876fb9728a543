/*
 * Edits and scales a picture held as one contiguous array of four-byte pixels. Rectangle
 * operations clip to the bounds in 64-bit arithmetic, then work row by row on what is left, so a
 * rectangle partly outside is simply cut down. Blit turns each axis into a table of sample
 * positions and weights, then copies pixels, blends four of them with integer arithmetic, or hands
 * an exact halving to a faster loop with identical output. Copy and Resized build a new texture
 * and fill it through ReadPixels and Blit.
 */
#include "platform/image/Texture2D.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

namespace {

int ClampSide(int side) {
    if (side > Texture2D::kMaxSide) {
        Log::Error("Texture side " + std::to_string(side) + " clamped to " +
                   std::to_string(Texture2D::kMaxSide));
        return Texture2D::kMaxSide;
    }
    return std::max(side, 0);
}

// The intersection of a rectangle given by 64-bit corners with a texture's bounds; 64 bits so that
// rectangles near the int range cannot overflow. Empty results come out with zero size.
RectInt ClipToBounds(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, RectInt bounds) {
    x0 = std::max<std::int64_t>(x0, bounds.x);
    y0 = std::max<std::int64_t>(y0, bounds.y);
    x1 = std::min<std::int64_t>(x1, bounds.XMax());
    y1 = std::min<std::int64_t>(y1, bounds.YMax());
    // Checked before the narrowing below: past this point the corners lie inside the bounds, so
    // they and the size fit an int.
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

RectInt ClipToBounds(RectInt r, RectInt bounds) {
    return ClipToBounds(r.x, r.y, std::int64_t{r.x} + r.width, std::int64_t{r.y} + r.height, bounds);
}

// Source sample positions for one axis of a scaled copy: the lower pixel and a weight 0..256 of the
// upper one, for destination pixels whose centres map onto source pixel centres.
struct Tap {
    int lo, hi;
    std::uint32_t w;
};

std::vector<Tap> BilinearTaps(int destSize, int sourceSize, std::int64_t first, int count) {
    std::vector<Tap> taps(static_cast<std::size_t>(count));
    const double scale = static_cast<double>(sourceSize) / destSize;
    for (int i = 0; i < count; ++i) {
        // Adds half a pixel to reach the centre and takes it off again after scaling. Going from 4
        // pixels to 2, the scale is 2 and s is 0.5, then 2.5: pixels 0 and 1, then 2 and 3, at
        // weight 128.
        const double s = (static_cast<double>(first + i) + 0.5) * scale - 0.5;
        const double base = std::floor(s);
        auto& t = taps[static_cast<std::size_t>(i)];
        // Clamping both repeats the edge pixel. From 2 pixels to 4 the first s is -0.25, so base
        // is -1 and both ends become pixel 0, whatever the weight.
        t.lo = std::clamp(static_cast<int>(base), 0, sourceSize - 1);
        t.hi = std::clamp(static_cast<int>(base) + 1, 0, sourceSize - 1);
        t.w = static_cast<std::uint32_t>(std::lround((s - base) * 256.0));
        // A fraction just below 1 can round up to 256. Moving to the upper pixel at weight 0 gives
        // the same blend and lets Blit copy it.
        if (t.w == 256) {
            t.lo = t.hi;
            t.w = 0;
        }
    }
    return taps;
}

std::vector<Tap> PointTaps(int destSize, int sourceSize, std::int64_t first, int count) {
    std::vector<Tap> taps(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The destination centre (k + 0.5) * source / dest, doubled to stay in whole numbers. From
        // 4 pixels to 2 it picks pixels 1 and 3.
        const std::int64_t s = ((first + i) * 2 + 1) * sourceSize / (2 * std::int64_t{destSize});
        const int p = std::clamp(static_cast<int>(s), 0, sourceSize - 1);
        taps[static_cast<std::size_t>(i)] = {p, p, 0};
    }
    return taps;
}

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint32_t wx,
                 std::uint32_t wy) {
    // The weights of the four pixels add up to 65536, so 32768 rounds to nearest. The largest
    // total, 255 * 65536 + 32768, fits 32 bits.
    const std::uint32_t top = a * (256 - wx) + b * wx;
    const std::uint32_t bottom = c * (256 - wx) + d * wx;
    return static_cast<std::uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
}

// Every tap half way between two neighbours, and for columns each next pair of pixels: an exact
// halving, whose blend of four is their rounded mean.
bool IsHalving(const std::vector<Tap>& taps, bool adjacentPairs) {
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const Tap& t = taps[i];
        // A tap clamped at the edge has hi equal to lo and fails here.
        if (t.w != 128 || t.hi != t.lo + 1) return false;
        // Columns are read from consecutive memory, so a 4 to 1 reduction, with lo at 1, 5, 9,
        // must be refused; rows are looked up one by one and may skip.
        if (adjacentPairs && t.lo != taps.front().lo + 2 * static_cast<int>(i)) return false;
    }
    return true;
}

// Mix with both weights at 128 is (a + b + c + d + 2) >> 2, since 128 * 128 * sum + 32768 is
// 16384 * (sum + 2): the same bytes, two output pixels at a time where SSE2 is there. Halving is how
// snapshots are stored.
void BlitHalving(Texture2D& dest, const Texture2D& source, RectInt r, int firstColumn,
                 const std::vector<Tap>& ys) {
    const std::size_t pixels = static_cast<std::size_t>(r.width);
    for (int j = 0; j < r.height; ++j) {
        const Tap& ty = ys[static_cast<std::size_t>(j)];
        const auto* top = reinterpret_cast<const std::uint8_t*>(source.Row(ty.lo).data() + firstColumn);
        const auto* bottom = reinterpret_cast<const std::uint8_t*>(source.Row(ty.hi).data() + firstColumn);
        auto* out = reinterpret_cast<std::uint8_t*>(dest.Row(r.y + j).data() + r.x);
        std::size_t i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
        // Each step loads 16 bytes per row, exactly the four source pixels that two outputs need,
        // so it stays within the last pair.
        for (; i + 2 <= pixels; i += 2) {
            // Four source pixels of each row: the two columns of two output pixels.
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 8 * i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 8 * i));
            // Widened to 16 bits because a sum of four bytes reaches 1020.
            const __m128i first = _mm_add_epi16(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero));
            const __m128i second = _mm_add_epi16(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero));
            // The shift brings the right column's sum onto the left one's; the two low halves then
            // hold one output pixel each.
            __m128i sums = _mm_unpacklo_epi64(_mm_add_epi16(first, _mm_srli_si128(first, 8)),
                                              _mm_add_epi16(second, _mm_srli_si128(second, 8)));
            sums = _mm_srli_epi16(_mm_add_epi16(sums, two), 2);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * i), _mm_packus_epi16(sums, sums));
        }
#endif
        for (; i < pixels; ++i)
            for (std::size_t c = 0; c < 4; ++c) {
                const std::size_t at = 8 * i + c;
                const unsigned sum = unsigned{top[at]} + top[at + 4] + bottom[at] + bottom[at + 4];
                out[4 * i + c] = static_cast<std::uint8_t>((sum + 2) >> 2);
            }
    }
}

}  // namespace

Texture2D::Texture2D(int width, int height, Color32 fill) {
    Reinitialize(width, height, fill);
}

void Texture2D::Reinitialize(int width, int height, Color32 fill) {
    width_ = ClampSide(width);
    height_ = ClampSide(height);
    // One missing side makes both 0, so empty textures have a single form and compare equal.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // Must come first: without pixels the clamp's upper limit would be -1, below its lower one.
    if (pixels_.empty()) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[RowStart(y) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[RowStart(y) + static_cast<std::size_t>(x)] = c;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty()) return Color::Clear();
    // NaN coordinates read the lower-left pixel rather than reaching an integer conversion.
    const float sx = std::isnan(u) ? -0.5f : std::clamp(u * width_ - 0.5f, -0.5f, width_ - 0.5f);
    const float sy = std::isnan(v) ? -0.5f : std::clamp(v * height_ - 0.5f, -0.5f, height_ - 0.5f);
    const float fx0 = std::floor(sx), fy0 = std::floor(sy);
    // x0 runs from -1 to width - 1, so GetPixel must accept one column or row outside on either
    // side. With width 4, u = 0.5 gives sx = 1.5: pixels 1 and 2, half each.
    const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
    const float tx = sx - fx0, ty = sy - fy0;
    const Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0);
    const Color c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
    return Color::Lerp(Color::Lerp(a, b, tx), Color::Lerp(c, d, tx), ty);
}

void Texture2D::Fill(Color32 c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Texture2D::Fill(RectInt rect, Color32 c) {
    const RectInt r = ClipToBounds(rect, Bounds());
    for (int y = r.y; y < r.YMax(); ++y) {
        const auto row = Row(y).subspan(static_cast<std::size_t>(r.x), static_cast<std::size_t>(r.width));
        std::fill(row.begin(), row.end(), c);
    }
}

Texture2D Texture2D::Copy(RectInt rect) const {
    const RectInt r = ClipToBounds(rect, Bounds());
    // Sized to the clipped rectangle, so the copy can be smaller than asked for, or empty.
    Texture2D out(r.width, r.height);
    out.ReadPixels(*this, r, 0, 0);
    return out;
}

bool Texture2D::ReadPixels(const Texture2D& source, RectInt sourceRect, int destX, int destY) {
    // Clip against the source, then move the clipped rectangle to the destination and clip again.
    const RectInt inSource = ClipToBounds(sourceRect, source.Bounds());
    // The offset from source to destination, taken from the unclipped rectangle so that pixels cut
    // off at its low edges shift the target too. With sourceRect.x = -2, width 5 and destX = 10,
    // dx is 12: source columns 0 to 2 land on 12 to 14, and the result is false.
    const std::int64_t dx = std::int64_t{destX} - sourceRect.x, dy = std::int64_t{destY} - sourceRect.y;
    const RectInt dst =
        ClipToBounds(inSource.x + dx, inSource.y + dy, inSource.XMax() + dx, inSource.YMax() + dy, Bounds());
    const bool whole =
        !sourceRect.Empty() && dst.width == sourceRect.width && dst.height == sourceRect.height;
    const RectInt src{static_cast<int>(dst.x - dx), static_cast<int>(dst.y - dy), dst.width, dst.height};
    for (int row = 0; row < dst.height; ++row) {
        const auto from = source.Row(src.y + row).subspan(static_cast<std::size_t>(src.x));
        const auto to = Row(dst.y + row).subspan(static_cast<std::size_t>(dst.x));
        // memmove: source and destination may be the same texture.
        std::memmove(to.data(), from.data(), static_cast<std::size_t>(dst.width) * sizeof(Color32));
    }
    return whole;
}

void Texture2D::Blit(const Texture2D& source, RectInt destRect, FilterMode filter) {
    const RectInt r = ClipToBounds(destRect, Bounds());
    if (source.Empty() || r.Empty()) return;
    // Scaling in place would read pixels already overwritten, so it works from a copy.
    if (&source == this) {
        const Texture2D copy = source;
        Blit(copy, destRect, filter);
        return;
    }
    // How much clipping cut off the low edges. The taps use destRect's full size with this start,
    // so a partly visible target keeps the scale and alignment of the whole.
    const std::int64_t firstX = std::int64_t{r.x} - destRect.x, firstY = std::int64_t{r.y} - destRect.y;
    const auto xs = filter == FilterMode::Point
                        ? PointTaps(destRect.width, source.width_, firstX, r.width)
                        : BilinearTaps(destRect.width, source.width_, firstX, r.width);
    const auto ys = filter == FilterMode::Point
                        ? PointTaps(destRect.height, source.height_, firstY, r.height)
                        : BilinearTaps(destRect.height, source.height_, firstY, r.height);
    if (filter == FilterMode::Bilinear && IsHalving(xs, true) && IsHalving(ys, false)) {
        BlitHalving(*this, source, r, xs.front().lo, ys);
        return;
    }
    for (int j = 0; j < r.height; ++j) {
        const Tap ty = ys[static_cast<std::size_t>(j)];
        const Color32* lo = source.Row(ty.lo).data();
        const Color32* hi = source.Row(ty.hi).data();
        Color32* out = Row(r.y + j).data() + r.x;
        for (int i = 0; i < r.width; ++i) {
            const Tap tx = xs[static_cast<std::size_t>(i)];
            // Every Point tap ends here, as do bilinear samples that land on a source pixel, such
            // as a 1 to 1 copy.
            if (tx.w == 0 && ty.w == 0) {
                out[i] = lo[tx.lo];
                continue;
            }
            const Color32 a = lo[tx.lo], b = lo[tx.hi], c = hi[tx.lo], d = hi[tx.hi];
            out[i] = {Mix(a.r, b.r, c.r, d.r, tx.w, ty.w), Mix(a.g, b.g, c.g, d.g, tx.w, ty.w),
                      Mix(a.b, b.b, c.b, d.b, tx.w, ty.w), Mix(a.a, b.a, c.a, d.a, tx.w, ty.w)};
        }
    }
}

Texture2D Texture2D::Resized(int width, int height, FilterMode filter) const {
    Texture2D out(width, height);
    out.Blit(*this, out.Bounds(), filter);
    return out;
}

bool Texture2D::operator==(const Texture2D& other) const {
    // memcmp reads this texture's byte count from both, so the sizes must agree first; the empty
    // case skips it, as data() may then be null.
    if (width_ != other.width_ || height_ != other.height_) return false;
    return pixels_.empty() || std::memcmp(pixels_.data(), other.pixels_.data(), ByteSize()) == 0;
}

}  // namespace engine
