/*
 * Projects a texture onto part surfaces through an oriented box centred on the dab point.
 * PaintPart builds the box axes from the ray and the camera's up, turns them by the angle, and
 * lets ForEachTexelInReach visit the texels; its callback maps each position to sticker
 * coordinates, samples there and blends. Extents supplies the box's width and height both to
 * PaintPart and to Reach, so the two must stay in step.
 */
#include "platform/paint/PaintDecal.h"

#include <algorithm>
#include <cmath>

#include "platform/paint/BrushFootprint.h"

namespace engine {

Vec2 PaintDecal::Extents() const {
    const float longer = Size();
    if (!texture || texture->Empty()) return {longer, longer};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // A 200 x 100 texture at Size() 0.5 gives 0.5 by 0.25; at 100 x 200 the two swap.
    return w >= h ? Vec2{longer, longer * h / w} : Vec2{longer * w / h, longer};
}

float PaintDecal::Reach() const {
    const Vec2 e = Extents() * 0.5f;
    const float d = depth * ToolScale();
    // Half the box's diagonal, so a sphere of this radius encloses the box however it is turned. A
    // smaller value would let DabAt skip parts that a corner still reaches.
    return std::sqrt(e.x * e.x + e.y * e.y + d * d);
}

namespace {

// Bilinear over premultiplied colour, so the colour of transparent sticker pixels never bleeds into
// the edge of what shows.
Color SamplePremultiplied(const Texture2D& t, float u, float v) {
    const int w = t.Width(), h = t.Height();
    // Pixel centres lie at half steps: with width 4, u = 0.5 gives sx = 1.5, an even mix of
    // columns 1 and 2. The clamp repeats the border pixels instead of wrapping.
    const float sx = std::clamp(u * static_cast<float>(w) - 0.5f, 0.0f, static_cast<float>(w - 1));
    const float sy = std::clamp(v * static_cast<float>(h) - 0.5f, 0.0f, static_cast<float>(h - 1));
    const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float tx = sx - static_cast<float>(x0), ty = sy - static_cast<float>(y0);
    const auto pixels = t.Pixels();
    float r = 0, g = 0, b = 0, a = 0;
    auto add = [&](int x, int y, float weight) {
        const Color32 p =
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
        const float pa = static_cast<float>(p.a) * weight;
        r += static_cast<float>(p.r) * pa, g += static_cast<float>(p.g) * pa,
            b += static_cast<float>(p.b) * pa;
        a += pa;
    };
    add(x0, y0, (1 - tx) * (1 - ty));
    add(x1, y0, tx * (1 - ty));
    add(x0, y1, (1 - tx) * ty);
    add(x1, y1, tx * ty);
    if (!(a > 0)) return Color::Clear();
    // The sums hold channel x alpha, so dividing by a takes the alpha out again and 255 brings the
    // channels to 0..1.
    const float k = 1.0f / (a * 255.0f);
    return {r * k, g * k, b * k, a * (1.0f / 255.0f)};
}

}  // namespace

bool PaintDecal::PaintPart(PaintableTexture& part, const Dab& dab, BrushScratch& scratch) {
    if (!texture || texture->Empty()) return false;
    const Vec2 extents = Extents();
    const float alphaScale = std::clamp(opacity, 0.0f, 1.0f) * std::clamp(color.a, 0.0f, 1.0f);
    const float halfDepth = depth * ToolScale();
    if (!(extents.x > 0) || !(extents.y > 0) || !(alphaScale > 0) || !(halfDepth > 0)) return false;

    // The sticker's frame as the camera sees it: right = Cross(up, forward) in this left-handed space.
    const Vec3 forward = dab.direction;
    Vec3 right = Vec3::Cross(dab.up, forward).Normalized();
    // The cross product vanishes when up is parallel to the ray. The ray cannot be parallel to
    // both the y and z axes, so one of the two fallbacks gives a direction.
    if (right.SqrMagnitude() == 0) right = Vec3::Cross(Vec3{0, 1, 0}, forward).Normalized();
    if (right.SqrMagnitude() == 0) right = Vec3::Cross(Vec3{0, 0, 1}, forward).Normalized();
    Vec3 up = Vec3::Cross(forward, right);
    const float radians = angle * kDeg2Rad, c = std::cos(radians), s = std::sin(radians);
    // Both turned axes need the unturned pair, hence the temporary. At 90 degrees right becomes
    // the old up, and up the old right negated.
    const Vec3 turnedRight = right * c + up * s;
    up = up * c - right * s;
    right = turnedRight;

    const Texture2D& sticker = *texture;
    const Color tint = color;
    const FilterMode sampling = filter;
    const float invWidth = 1.0f / extents.x, invHeight = 1.0f / extents.y;
    BrushReach reach{dab.point, Reach()};
    reach.box = BrushReach::Box{{right, up, forward}, {extents.x * 0.5f, extents.y * 0.5f, halfDepth}};
    reach.frontFacesOnly = true;
    reach.viewDirection = forward;
    return ForEachTexelInReach(part, reach, scratch, [&](Vec3 p, Color32 texel) -> std::optional<Color32> {
        const Vec3 q = p - dab.point;
        const float u = Vec3::Dot(q, right) * invWidth + 0.5f;
        const float v = Vec3::Dot(q, up) * invHeight + 0.5f;
        // The upper bound is exclusive because u = 1 would index one column past the last in point
        // sampling.
        if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) return std::nullopt;
        Color sample;
        if (sampling == FilterMode::Point) {
            sample = sticker.GetPixel(static_cast<int>(u * static_cast<float>(sticker.Width())),
                                      static_cast<int>(v * static_cast<float>(sticker.Height())));
        } else {
            sample = SamplePremultiplied(sticker, u, v);
        }
        if (!(sample.a > 0)) return std::nullopt;
        const Color src{sample.r * tint.r, sample.g * tint.g, sample.b * tint.b, 1};
        // Coverage travels in the last argument, not in src: sticker alpha 0.5 with color.a 0.5
        // and opacity 1 blends at 0.25.
        return BlendOver(texel, src, sample.a * alphaScale);
    });
}

}  // namespace engine
