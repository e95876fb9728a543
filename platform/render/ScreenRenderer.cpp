/*
 * Paints a whole screen picture in a fixed order: clear, the camera's canvases, the camera's scene
 * over them, sprites, the remaining canvases, and last an opaque alpha. Canvas drawing has two
 * stages: Visit walks the object tree and gathers Items with the clip, mask state and alpha
 * inherited from above, then DrawCanvasLayer sorts them and paints them through DrawTexture,
 * FillBox or DrawText. The painters write rows without checking the target's bounds, so the clip
 * box they get must already lie inside it; both layer and sprite drawing start from the target's
 * own box for that reason. The list rects_ is shared by the two canvas layers, which append to it,
 * so it is cleared once before the first.
 */
#include "platform/render/ScreenRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneComponents.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

namespace eui = engine::ui;

// Sprites are this many texture pixels to a world unit, as the usual engine imports them.
constexpr float kPixelsPerUnit = 100;

// ---- pixels -----------------------------------------------------------------------------------

// A box of whole pixels, ends exclusive.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // An inverted box counts as empty too. Intersect gives one for boxes that don't meet: 0 to 4
    // and 6 to 9 become x0 = 6, x1 = 4. Test this before taking a width or height from a box.
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    Box Intersect(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The pixels whose centres lie inside the rectangle.
Box PixelsOf(const Rect& r) {
    // Gives the first pixel whose centre is at or past v. The same rule serves both ends, so
    // rectangles that share an edge neither overlap nor leave a gap: 0.4 to 2.5 gives 0 to 2,
    // which is pixels 0 and 1. The clamp keeps huge values within what an int can hold, since
    // converting a larger float is undefined.
    const auto edge = [](float v) {
        const float e = std::ceil(v - 0.5f);
        return static_cast<int>(std::clamp(e, -1e8f, 1e8f));
    };
    return {edge(r.x), edge(r.y), edge(r.x + r.width), edge(r.y + r.height)};
}

// Goes through Color32::FromColor so that a single channel is rounded just as whole colours are.
std::uint8_t Byte(float v) {
    return Color32::FromColor({v, 0, 0, 0}).r;
}

// Source over, straight alpha, in 8-bit steps.
inline void Blend(Color32& d, Color32 s) {
    // The products are taken in unsigned ints, and the 127 added before dividing by 255 rounds to
    // nearest. Red 200 with alpha 128 over red 100 gives (25600 + 12700 + 127) / 255 = 150. The
    // alpha sum stays within a byte, because the destination adds at most k = 255 - a.
    const unsigned a = s.a;
    if (a == 255) {
        d = s;
        return;
    }
    if (a == 0) return;
    const unsigned k = 255 - a;
    d.r = static_cast<std::uint8_t>((s.r * a + d.r * k + 127) / 255);
    d.g = static_cast<std::uint8_t>((s.g * a + d.g * k + 127) / 255);
    d.b = static_cast<std::uint8_t>((s.b * a + d.b * k + 127) / 255);
    d.a = static_cast<std::uint8_t>(a + (d.a * k + 127) / 255);
}

// The box must already be clipped to the target, as rows are indexed directly. An opaque colour
// replaces what is there, so it can be copied over the row instead of blended pixel by pixel.
void FillBox(Texture2D& target, const Box& box, Color32 c) {
    if (box.Empty() || c.a == 0) return;
    for (int y = box.y0; y < box.y1; ++y) {
        Color32* row = target.Row(y).data();
        if (c.a == 255) {
            std::fill(row + box.x0, row + box.x1, c);
        } else {
            for (int x = box.x0; x < box.x1; ++x) Blend(row[x], c);
        }
    }
}

// A tint channel of 255 leaves the texel's channel as it was, and 0 clears it. In between it
// scales with rounding: 200 times 128 gives (25600 + 127) / 255 = 100.
Color32 Times(Color32 texel, Color32 tint) {
    return {static_cast<std::uint8_t>((texel.r * tint.r + 127) / 255),
            static_cast<std::uint8_t>((texel.g * tint.g + 127) / 255),
            static_cast<std::uint8_t>((texel.b * tint.b + 127) / 255),
            static_cast<std::uint8_t>((texel.a * tint.a + 127) / 255)};
}

// The one colour of a texture's rectangle, if it has one; small sprites of one colour (icons,
// backgrounds) then draw as fills.
bool OneColour(const Texture2D& texture, const RectInt& r, Color32& colour) {
    // The rectangle must lie inside the texture, since its rows are read unchecked. On a non-empty
    // rectangle `colour` is set before the comparison, so it has meaning for the caller only when
    // the result is true.
    if (r.Empty()) return false;
    colour = texture.GetPixel32(r.x, r.y);
    for (int y = r.y; y < r.YMax(); ++y) {
        const Color32* row = texture.Row(y).data();
        for (int x = r.x; x < r.XMax(); ++x)
            if (row[x] != colour) return false;
    }
    return true;
}

// What keeps a pixel: every pixel, or those inside a sweep (a radial fill) and outside a hole (an
// inverted mask).
struct Keep {
    // Angles are counted counterclockwise from the positive x axis, with y pointing up, as atan2
    // returns them.
    bool sweep = false;
    float cx = 0, cy = 0;  // the sweep's centre
    float start = 0;       // its starting angle, radians
    float span = 0;        // how far it reaches, radians (negative: clockwise)
    bool hole = false;
    Box holeBox;

    // False for a default Keep, which lets DrawTexture skip the angle work for each pixel and use
    // a plain fill where it can.
    bool Any() const { return sweep || hole; }
    bool operator()(int x, int y) const {
        // The hole wins over the sweep: a pixel in the hole is dropped even if its angle is inside
        // the fill.
        if (hole && holeBox.Contains(x, y)) return false;
        if (!sweep) return true;
        // Measures the angle from the sweep's centre to the pixel's centre, relative to the start.
        // That difference can fall outside one turn, and fmod keeps the sign of its input, so a
        // negative remainder is lifted by a turn before it is compared with the span.
        float a = std::atan2(static_cast<float>(y) + 0.5f - cy, static_cast<float>(x) + 0.5f - cx) - start;
        constexpr float kTurn = 2 * std::numbers::pi_v<float>;
        if (span >= 0) {
            a = std::fmod(a, kTurn);
            if (a < 0) a += kTurn;
            return a <= span;
        }
        // Clockwise, the angle is negated and measured the same way. With start at 90 degrees and
        // span -90, a pixel at 45 degrees is 45 into the sweep and kept, while one at 180 degrees
        // gives -90, wraps to 270 and is dropped.
        a = std::fmod(-a, kTurn);
        if (a < 0) a += kTurn;
        return a <= -span;
    }
};

// A texture's rectangle (texel coordinates, lower-left origin) stretched over a screen rectangle,
// times a tint, nearest texel.
void DrawTexture(Texture2D& target, const Rect& dest, const Box& clip, const Texture2D& texture, Rect source,
                 Color32 tint, const Keep& keep) {
    const Box box = PixelsOf(dest).Intersect(clip);
    if (box.Empty() || tint.a == 0 || texture.Empty() || dest.width <= 0 || dest.height <= 0) return;
    // The whole texels that the source touches: its start is rounded down and its end up, so
    // partly used texels at the edges are part of the one-colour test.
    const RectInt whole{
        static_cast<int>(std::floor(source.x)), static_cast<int>(std::floor(source.y)),
        static_cast<int>(std::ceil(source.x + source.width)) - static_cast<int>(std::floor(source.x)),
        static_cast<int>(std::ceil(source.y + source.height)) - static_cast<int>(std::floor(source.y))};
    Color32 one;
    // Must be tested before OneColour, which reads the texture without bounds checks.
    const bool inside =
        whole.x >= 0 && whole.y >= 0 && whole.XMax() <= texture.Width() && whole.YMax() <= texture.Height();
    // The limit of 4096 texels (64 by 64) bounds the cost of the scan on each draw. A Keep rules
    // the shortcut out because FillBox can't leave out single pixels.
    if (inside && whole.width * whole.height <= 4096 && OneColour(texture, whole, one) && !keep.Any()) {
        FillBox(target, box, Times(one, tint));
        return;
    }
    const int w = texture.Width(), h = texture.Height();
    // The texel column for each screen column is the same on every row, so it is worked out once.
    // Two texels stretched over four pixels give columns 0, 0, 1, 1.
    std::vector<int> columns(static_cast<std::size_t>(box.x1 - box.x0));
    for (int x = box.x0; x < box.x1; ++x) {
        // Sampling is at the pixel's centre, measured from the unclipped dest, so clipping hides
        // part of the picture without shifting the rest.
        const float u = (static_cast<float>(x) + 0.5f - dest.x) / dest.width;
        // Clamped to the texture, not to the source rectangle: a source reaching past the texture
        // repeats its edge texel. The floor comes before the cast because a cast alone would round
        // negative values toward zero.
        columns[static_cast<std::size_t>(x - box.x0)] =
            std::clamp(static_cast<int>(std::floor(source.x + u * source.width)), 0, w - 1);
    }
    // Multiplying by 255 changes nothing, so a white tint can skip Times with the same result.
    const bool white = tint == Color32{255, 255, 255, 255};
    for (int y = box.y0; y < box.y1; ++y) {
        const float v = (static_cast<float>(y) + 0.5f - dest.y) / dest.height;
        const int ty = std::clamp(static_cast<int>(std::floor(source.y + v * source.height)), 0, h - 1);
        const Color32* texels = texture.Row(ty).data();
        Color32* row = target.Row(y).data();
        for (int x = box.x0; x < box.x1; ++x) {
            if (keep.Any() && !keep(x, y)) continue;
            const Color32 texel = texels[columns[static_cast<std::size_t>(x - box.x0)]];
            Blend(row[x], white ? texel : Times(texel, tint));
        }
    }
}

// ---- texts ------------------------------------------------------------------------------------

struct Style {
    FontSet::Face face = FontSet::Face::Regular;
    // In screen pixels, with the canvas scale already applied.
    int pixelSize = 36;
    Color32 colour;
    bool underline = false;
    bool strike = false;
};

// One entry per decoded character with its own copy of the style. Line breaking and drawing work
// with indexes into this list, not with byte offsets into the text.
struct Styled {
    char32_t character;
    Style style;
};

// One UTF-8 character from `text` at `at`, which moves past it; U+FFFD for a broken sequence.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // fail the range tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // At least one byte is consumed on each call, even for a broken sequence, so a loop over the
    // text moves forward. The caller must make sure that `at` is inside the text.
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    // The number of continuation bytes that should follow. Stray continuation bytes and 0xC0 and
    // 0xC1 give -1. Leads from 0xF5 up come out as 2 here, so the next line has to reject them by
    // value.
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (lead >= 0xF5 || extra < 0) return 0xFFFD;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. For E2 82 AC this starts with 2, then 0x82, and ends as 0x20AC.
    char32_t c = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so it is read next as a character of
        // its own: E2 followed by 'A' gives U+FFFD and then 'A'.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(at++) & 0x3F);
    }
    return c;
}

// Takes a lower-case colour name, or # with six or eight hex digits, either of them in a matching
// pair of quotes. `colour` is written only on success.
bool ParseColour(std::string_view value, Color32& colour) {
    // The size test keeps a lone quote mark from being taken as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    struct Named {
        std::string_view name;
        Color32 colour;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 255}},        {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 128, 0, 255}},      {"blue", {0, 0, 255, 255}},      {"yellow", {255, 235, 4, 255}},
        {"cyan", {0, 255, 255, 255}},     {"magenta", {255, 0, 255, 255}}, {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},   {"orange", {255, 165, 0, 255}},  {"purple", {160, 32, 240, 255}},
        {"brown", {165, 42, 42, 255}},    {"lime", {0, 255, 0, 255}},      {"navy", {0, 0, 128, 255}},
        {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},    {"maroon", {128, 0, 0, 255}},
        {"olive", {128, 128, 0, 255}},    {"aqua", {0, 255, 255, 255}},    {"fuchsia", {255, 0, 255, 255}},
    };
    for (const Named& n : kNames)
        if (value == n.name) {
            colour = n.colour;
            return true;
        }
    // The fixed lengths guarantee two digits for each channel, so the loop below can't read past
    // the end. A three-digit form fails here, and its tag is then shown as text.
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return false;
    // Alpha starts opaque and stays so for the six-digit form.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < value.size(); i += 2) {
        int v = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char ch = value[j];
            const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
            if (digit < 0) return false;
            // For #FF8000 the pairs give 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
            v = v * 16 + digit;
        }
        channels[(i - 1) / 2] = static_cast<std::uint8_t>(v);
    }
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

FontSet::Face FaceOf(bool bold, bool italic) {
    if (bold && italic) return FontSet::Face::BoldItalic;
    if (bold) return FontSet::Face::Bold;
    return italic ? FontSet::Face::Italic : FontSet::Face::Regular;
}

// The characters of a text with the style each is drawn in. Tags that are not rich-text tags, and
// closing tags with nothing open, are shown as written.
std::vector<Styled> StyledCharacters(const eui::Text& text, const Style& base, float scale) {
    // Bold, italic, underline and strike are counters, so nested tags of one kind need as many
    // closings. Colours and sizes are stacks, since closing must bring back the value before. The
    // kinds are independent of each other, so tags closed in crossed order work as well.
    std::vector<Styled> out;
    const std::string_view s = text.text();
    // A text whose own style is bold starts with a count of one, so a closing tag for bold is
    // accepted and ends that base style. Italic works the same way.
    int bold = text.fontStyle == eui::FontStyle::Bold || text.fontStyle == eui::FontStyle::BoldAndItalic;
    int italic = text.fontStyle == eui::FontStyle::Italic || text.fontStyle == eui::FontStyle::BoldAndItalic;
    int underline = 0, strike = 0;
    // The base value stays at the bottom of each stack, which keeps the back() calls below valid.
    std::vector<Color32> colours{base.colour};
    std::vector<int> sizes{base.pixelSize};
    const float alpha = static_cast<float>(base.colour.a) / 255.0f;
    std::size_t at = 0;
    while (at < s.size()) {
        if (text.richText && s[at] == '<') {
            // Without a later '>' the '<' is an ordinary character.
            const std::size_t end = s.find('>', at);
            if (end != std::string_view::npos) {
                const std::string_view tag = s.substr(at + 1, end - at - 1);
                bool known = true;
                const auto close = [&](int& count) {
                    // With nothing open the tag counts as unknown and its characters are shown.
                    if (count == 0) return false;
                    --count;
                    return true;
                };
                if (tag == "b")
                    ++bold;
                else if (tag == "i")
                    ++italic;
                else if (tag == "u")
                    ++underline;
                else if (tag == "s")
                    ++strike;
                else if (tag == "/b")
                    known = close(bold);
                else if (tag == "/i")
                    known = close(italic);
                else if (tag == "/u")
                    known = close(underline);
                else if (tag == "/s")
                    known = close(strike);
                else if (tag == "/color") {
                    // The last entry is the base colour and must not be popped; the size stack
                    // below follows the same rule.
                    known = colours.size() > 1;
                    if (known) colours.pop_back();
                } else if (tag == "/size") {
                    known = sizes.size() > 1;
                    if (known) sizes.pop_back();
                } else if (tag.starts_with("link=") || tag == "/link") {
                    // A link is a place to tap, drawn as the text around it.
                } else if (tag.starts_with("color=")) {
                    Color32 c;
                    known = ParseColour(tag.substr(6), c);
                    // The text's own alpha, which already includes tint and group fading, also
                    // applies to colours set by tags. An opaque tag colour in a text of alpha 128
                    // is drawn with alpha 128.
                    c.a = Byte(static_cast<float>(c.a) / 255.0f * alpha);
                    if (known) colours.push_back(c);
                } else if (tag.starts_with("size=")) {
                    std::string_view value = tag.substr(5);
                    int v = 0;
                    // A size is one to four digits and nothing else, so values such as "+2" or
                    // "50%" leave the tag as visible text.
                    known = !value.empty() && value.size() <= 4 &&
                            value.find_first_not_of("0123456789") == std::string_view::npos;
                    for (const char ch : value) v = v * 10 + (ch - '0');
                    // Tag sizes are in the same units as the text's fontSize, so they get the same
                    // scale: 20 at a scale of 1.5 is 30 pixels. The lower bound of one keeps a
                    // size of 0 usable.
                    if (known) sizes.push_back(std::max(1, static_cast<int>(std::lround(v * scale))));
                } else {
                    known = false;
                }
                // A known tag is skipped whole. For an unknown one only its '<' is taken as a
                // character and scanning goes on right behind it, so in "<x<b>" the inner tag is
                // still found.
                if (known) {
                    at = end + 1;
                    continue;
                }
            }
        }
        const char32_t c = NextCharacter(s, at);
        out.push_back({c, Style{FaceOf(bold > 0, italic > 0), sizes.back(), colours.back(), underline > 0,
                                strike > 0}});
    }
    return out;
}

struct Line {
    // The line break or the space a line was broken at lies outside this range, so it is neither
    // measured for height nor drawn.
    std::size_t begin = 0, end = 0;  // characters [begin, end)
    int width = 0;
    int ascender = 0;
    int height = 0;
};

void DrawText(Texture2D& target, FontSet& fonts, const eui::Text& text, const Rect& rect, float scale,
              const Box& clip, Color32 colour) {
    // Lays the text out in three passes: split into lines, measure each line's height, then paint
    // from the top line down. The total height has to be known before the first baseline can be
    // placed.
    if (text.text().empty() || colour.a == 0) return;
    const Style base{FontSet::Face::Regular,
                     std::clamp(static_cast<int>(std::lround(text.fontSize * scale)), 1, 512), colour};
    const std::vector<Styled> chars = StyledCharacters(text, base, scale);
    const auto advance = [&](const Styled& c) {
        // A line break has no width, and no glyph is looked up for it.
        return c.character == '\n' ? 0 : fonts.GetGlyph(c.style.face, c.style.pixelSize, c.character).advance;
    };
    // Lines: at every line break, and at the last space before the edge when wrapping.
    const bool wrap = text.horizontalOverflow == eui::HorizontalWrapMode::Wrap;
    std::vector<Line> lines;
    Line line;
    std::size_t lastSpace = std::string::npos;
    int widthAtSpace = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].character == '\n') {
            line.end = i;
            lines.push_back(line);
            // The new line starts behind the break and the remembered space belongs to the old
            // one. A text that ends in a line break therefore gets an empty last line, which still
            // takes up height.
            line = Line{i + 1, i + 1};
            lastSpace = std::string::npos;
            continue;
        }
        const int a = advance(chars[i]);
        if (chars[i].character == ' ') {
            lastSpace = i;
            // The width before the space, so the space at the end of a wrapped line doesn't affect
            // its alignment.
            widthAtSpace = line.width;
        }
        // A word with no usable space before it is not split and runs past the edge. A space at
        // the very start of a line doesn't count, since breaking there would leave an empty line.
        if (wrap && line.width + a > rect.width && lastSpace != std::string::npos && lastSpace > line.begin) {
            line.end = lastSpace;
            line.width = widthAtSpace;
            lines.push_back(line);
            line = Line{lastSpace + 1, lastSpace + 1};
            lastSpace = std::string::npos;
            // The characters after the space move to the new line and are measured again. With
            // advances of 10 and a width of 50, "ab cdef" overflows at 'e': the first line is "ab"
            // with width 20, the new one starts with "cd" at 20, and 'e' is added below to make
            // 30.
            for (std::size_t j = line.begin; j < i; ++j) line.width += advance(chars[j]);
        }
        line.width += a;
    }
    // The last line has no break to end it. It is added even when empty, so there is at least one
    // line.
    line.end = chars.size();
    lines.push_back(line);

    int total = 0;
    for (Line& l : lines) {
        int ascender = 0, height = 0;
        const FontSet::Metrics m0 = fonts.GetMetrics(FontSet::Face::Regular, base.pixelSize);
        // An empty line has no characters to measure and takes its height from the regular face at
        // the base size; otherwise blank lines would collapse.
        if (l.begin == l.end) {
            ascender = m0.ascender;
            height = m0.lineHeight;
        }
        // The tallest character sets the line, so one large word pushes the whole line apart from
        // its neighbours.
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const FontSet::Metrics m = fonts.GetMetrics(chars[i].style.face, chars[i].style.pixelSize);
            ascender = std::max(ascender, m.ascender);
            height = std::max(height, m.lineHeight);
        }
        l.ascender = ascender;
        // Line spacing scales the height but not the ascender, so it doesn't change the distance
        // from the line's top to its baseline.
        l.height = static_cast<int>(std::lround(static_cast<float>(height) * text.lineSpacing));
        total += l.height;
    }
    const int anchor = static_cast<int>(text.alignment);
    // Relies on the alignment values running left, centre, right within top, middle, bottom. A
    // value of 5 gives column 2 and row 1: right, middle.
    const int column = anchor % 3, row = anchor / 3;
    // The top edge of the block of lines, with y pointing up. For a rectangle from y = 100 with
    // height 60 and lines totalling 20, this is 160, 140 or 120 for top, middle or bottom.
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + rect.height / 2 + static_cast<float>(total) / 2
                                 : rect.y + static_cast<float>(total);
    int baseline = static_cast<int>(std::lround(top));
    for (const Line& l : lines) {
        baseline -= l.ascender;
        const float left = column == 0   ? rect.x
                           : column == 1 ? rect.x + (rect.width - static_cast<float>(l.width)) / 2
                                         : rect.x + rect.width - static_cast<float>(l.width);
        int pen = static_cast<int>(std::lround(left));
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Styled& c = chars[i];
            const FontSet::Glyph& g = fonts.GetGlyph(c.style.face, c.style.pixelSize, c.character);
            const Color32 ink = c.style.colour;
            for (int gy = 0; gy < g.height; ++gy) {
                // Glyph rows run from the top down while the target's rows run up. With g.top = 10
                // the first row lands 9 pixels above the baseline.
                const int y = baseline + g.top - 1 - gy;
                // Glyphs can reach outside the text's rectangle, so rows here and columns below
                // are tested against the clip; this is also what keeps the writes inside the
                // target.
                if (y < clip.y0 || y >= clip.y1) continue;
                Color32* out = target.Row(y).data();
                const std::uint8_t* coverage = g.coverage.data() + static_cast<std::size_t>(gy * g.width);
                for (int gx = 0; gx < g.width; ++gx) {
                    const int x = pen + g.left + gx;
                    if (x < clip.x0 || x >= clip.x1 || coverage[gx] == 0) continue;
                    Color32 s = ink;
                    // Coverage scales the ink's alpha, which smooths the glyph's edges: 128 on ink
                    // of alpha 128 gives 64.
                    s.a = static_cast<std::uint8_t>((coverage[gx] * ink.a + 127) / 255);
                    Blend(out[x], s);
                }
            }
            // Underline and strike-through: a bar the thickness of a stroke under the glyph or
            // through its middle.
            const int thickness = std::max(1, c.style.pixelSize / 14);
            // Each character draws its own piece, as wide as its advance, so neighbouring pieces
            // join into one bar. At 28 pixels the thickness is 2 and the underline covers 5 to 3
            // pixels below the baseline; the strike below starts 8 above it.
            if (c.style.underline)
                FillBox(target,
                        Box{pen, baseline - c.style.pixelSize / 8 - thickness, pen + g.advance,
                            baseline - c.style.pixelSize / 8}
                            .Intersect(clip),
                        ink);
            if (c.style.strike)
                FillBox(target,
                        Box{pen, baseline + c.style.pixelSize * 3 / 10, pen + g.advance,
                            baseline + c.style.pixelSize * 3 / 10 + thickness}
                            .Intersect(clip),
                        ink);
            pen += g.advance;
        }
        // The ascender was taken off before drawing, so this moves down by the rest and the line
        // uses exactly l.height.
        baseline -= l.height - l.ascender;
    }
}

// ---- images -----------------------------------------------------------------------------------

// Fits a width / height aspect inside the rectangle, centred.
Rect FitAspect(const Rect& r, float aspect) {
    // With no usable aspect or area the rectangle is returned as it is, which also avoids dividing
    // by zero.
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The rectangle is too wide for the aspect, so the height stays and the width shrinks: 200 by
    // 100 at aspect 1 becomes 100 by 100, moved right by 50. In the other case below, 100 by 100
    // at aspect 2 becomes 100 by 50, moved up by 25.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// Cuts a filled image to its fill: a bar shortens the rectangles, a sweep keeps the pixels in its angle.
void ApplyFill(const eui::Image& image, Rect& dest, Rect& source, Keep& keep) {
    const float amount = image.fillAmount();
    using M = eui::Image::FillMethod;
    const int origin = image.fillOrigin;
    switch (image.fillMethod) {
        case M::Horizontal: {
            // Screen and source rectangles lose the same fraction, so the picture is cropped and
            // not squeezed. At amount 0.25, a width of 200 showing 100 texels becomes 50 showing
            // 25.
            const float cut = dest.width * (1 - amount), cutSource = source.width * (1 - amount);
            // Origin 1 keeps the right end, so the start moves by what was cut. The other origins
            // keep the left end.
            if (origin == 1) {
                dest.x += cut;
                source.x += cutSource;
            }
            dest.width -= cut;
            source.width -= cutSource;
            return;
        }
        case M::Vertical: {
            const float cut = dest.height * (1 - amount), cutSource = source.height * (1 - amount);
            // Here origin 1 keeps the top end, as y points up.
            if (origin == 1) {
                dest.y += cut;
                source.y += cutSource;
            }
            dest.height -= cut;
            source.height -= cutSource;
            return;
        }
        // Sweeps leave both rectangles whole and pick pixels through `keep`, which is set up
        // below.
        case M::Radial90:
        case M::Radial180:
        case M::Radial360:
            break;
    }
    constexpr float kPi = std::numbers::pi_v<float>;
    const float x0 = dest.x, y0 = dest.y, x1 = dest.x + dest.width, y1 = dest.y + dest.height;
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    keep.sweep = true;
    const float sign = image.fillClockwise ? -1.0f : 1.0f;
    if (image.fillMethod == M::Radial90) {
        // From the corner; clockwise starts along the edge that turns clockwise into the rectangle.
        static constexpr float kCorner[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Brings any origin, negative ones included, into 0 to 3 for the tables: -1 becomes 3.
        const int o = ((origin % 4) + 4) % 4;
        keep.cx = kCorner[o][0] ? x1 : x0;
        keep.cy = kCorner[o][1] ? y1 : y0;
        // The clockwise start of each corner: up, right, down, left.
        static constexpr float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};
        // The counterclockwise sweep covers the same quarter from its other edge. At the
        // lower-left corner clockwise runs from 90 degrees down to 0, counterclockwise from 0 up
        // to 90, so half a fill shows the upper or the lower half of that angle.
        keep.start = image.fillClockwise ? kStart[o] : kStart[o] - kPi / 2;
        keep.span = sign * amount * kPi / 2;
    } else if (image.fillMethod == M::Radial180) {
        const int o = ((origin % 4) + 4) % 4;
        static constexpr float kEdge[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // The centre is the middle of an edge: bottom, left, top or right for 0 to 3.
        keep.cx = x0 + (x1 - x0) * kEdge[o][0];
        keep.cy = y0 + (y1 - y0) * kEdge[o][1];
        // Clockwise from the bottom edge's centre starts pointing left, and so on round.
        static constexpr float kStart[4] = {kPi, kPi / 2, 0, -kPi / 2};
        // Counterclockwise starts at the opposite end of the same half turn: from the bottom edge,
        // at 0 instead of 180 degrees.
        keep.start = image.fillClockwise ? kStart[o] : kStart[o] - kPi;
        keep.span = sign * amount * kPi;
    } else {
        keep.cx = mx;
        keep.cy = my;
        static constexpr float kStart[4] = {-kPi / 2, kPi, kPi / 2, 0};
        // A full turn begins at the same angle in both directions, so the direction shows only in
        // the span's sign. An amount of 0.25 sweeps a quarter turn.
        keep.start = kStart[((origin % 4) + 4) % 4];
        keep.span = sign * amount * 2 * kPi;
    }
}

// ---- the walk ---------------------------------------------------------------------------------

struct DrawGroup {
    // Graphics that are sorted together: those under an outermost canvas, or under a nested one
    // that overrides sorting.
    int sortingOrder;
    // The group's index in Walk::groups, so groups of equal sortingOrder are drawn in the order
    // the walk found them.
    int sequence;
    bool inCamera;  // the root canvas draws in the camera's picture
    // Counts the group's graphics in hierarchy order, which puts children over their parents.
    int nextDepth = 0;
};

// One graphic to draw, with what its ancestors decided copied in, so that painting needs no second
// look up the tree. The graphic is a plain pointer, so the object tree must not change between the
// walk and the painting.
struct Item {
    int sortingOrder = 0;
    int sequence = 0;
    int depth = 0;
    const eui::Graphic* graphic = nullptr;
    Rect rect;
    // The vertical scale of the object's frame, used to turn font sizes into pixels.
    float scale = 1;
    // Lies within rectClip, since both start from the same box, rectangle masks narrow both, and
    // masks narrow this one alone.
    Box clip;             // rectangle masks and masks together
    Box rectClip;         // rectangle masks alone
    bool masked = false;  // under a Mask
    float alpha = 1;
};

struct Walk {
    // Groups are recorded for both kinds of canvas, items only for the kind asked for.
    bool inCamera = false;  // which canvases it collects
    std::vector<DrawGroup> groups;
    std::vector<Item> items;
};

void Visit(Walk& walk, GameObject& object, int group, Box clip, Box rectClip, bool masked, float alpha,
           const eui::ScreenFrame* parent) {
    // Returning here drops the whole subtree. The inherited state arrives by value, so what this
    // object changes reaches its children but not its siblings. A group of -1 means that no canvas
    // has been found above.
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    const eui::Canvas* canvas = nullptr;
    const eui::CanvasGroup* canvasGroup = nullptr;
    const eui::RectTransform* rect = nullptr;
    const eui::RectMask2D* rectMask = nullptr;
    bool anyGraphic = false;
    // A single pass finds the first component of each UI kind. Graphics are only noted, because
    // their clip, frame, alpha and mask aren't known until the pass is done.
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        eui::detail::UiKind kind;
        if (!eui::detail::UiTag::Find(c, kind)) continue;
        switch (kind) {
            case eui::detail::UiKind::RectTransform:
                if (!rect) rect = static_cast<const eui::RectTransform*>(c);
                break;
            case eui::detail::UiKind::Canvas:
                if (!canvas) canvas = static_cast<const eui::Canvas*>(c);
                break;
            case eui::detail::UiKind::CanvasGroup:
                if (!canvasGroup) canvasGroup = static_cast<const eui::CanvasGroup*>(c);
                break;
            case eui::detail::UiKind::RectMask2D:
                if (!rectMask) rectMask = static_cast<const eui::RectMask2D*>(c);
                break;
            case eui::detail::UiKind::Graphic:
                anyGraphic = true;
                break;
            case eui::detail::UiKind::CanvasScaler:
                break;
        }
    }
    if (canvas) {
        // A disabled canvas hides everything below it, nested canvases included.
        if (!canvas->isActiveAndEnabled()) return;
        // A nested canvas without its own sorting stays in the outer group and shares its depth
        // count, so its graphics mix with the others in hierarchy order.
        if (group < 0 || canvas->overrideSorting) {
            // Only an outermost canvas chooses the layer by its render mode; a nested one follows
            // the group around it. The value is read before push_back, which may move the groups
            // in memory.
            const bool inCamera = group < 0 ? canvas->renderMode == eui::Canvas::RenderMode::ScreenSpaceCamera
                                            : walk.groups[static_cast<std::size_t>(group)].inCamera;
            walk.groups.push_back({canvas->sortingOrder, static_cast<int>(walk.groups.size()), inCamera});
            group = static_cast<int>(walk.groups.size()) - 1;
        }
    }
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. At zero nothing below can show, so the
    // subtree is skipped.
    if (canvasGroup && canvasGroup->enabled()) alpha *= canvasGroup->alpha();
    if (alpha <= 0) return;
    eui::ScreenFrame frame;
    Rect onScreen{};
    if (rect) {
        // With no frame handed down, the object is placed against the whole screen. A root canvas
        // then covers the screen whatever its own rectangle says.
        frame = rect->FrameIn(parent ? *parent : eui::ScreenFrame::Screen());
        onScreen = rect->IsRootCanvas() ? eui::ScreenFrame::Screen().rect : frame.ScreenRect();
    }
    // Looked up only next to a graphic, so a mask on an object without one clips nothing.
    const eui::Mask* mask = anyGraphic ? object.GetComponent<eui::Mask>() : nullptr;
    if (mask && !mask->isActiveAndEnabled()) mask = nullptr;
    if (group >= 0 && rect && anyGraphic) {
        for (const auto& component : object.components()) {
            eui::detail::UiKind kind;
            if (!eui::detail::UiTag::Find(component.get(), kind) || kind != eui::detail::UiKind::Graphic)
                continue;
            const auto* graphic = static_cast<const eui::Graphic*>(component.get());
            // This reference holds only because the loop adds no groups. It must not be kept
            // across the recursion below, which can grow the vector.
            DrawGroup& g = walk.groups[static_cast<std::size_t>(group)];
            // Counted before the tests below, so skipped graphics leave gaps in the numbers; only
            // their order matters.
            const int depth = g.nextDepth++;
            // A mask with showMaskGraphic off hides the graphics on its own object but still clips
            // its children.
            if (!graphic->isActiveAndEnabled() || (mask && !mask->showMaskGraphic) ||
                g.inCamera != walk.inCamera)
                continue;
            // Uses the clip as it came from above: this object's own masks are applied after the
            // loop and affect only what lies below it.
            walk.items.push_back({g.sortingOrder, g.sequence, depth, graphic, onScreen, frame.scale.y, clip,
                                  rectClip, masked, alpha});
        }
    }
    // What lies below is clipped to a rectangle mask's rectangle, and to a mask's graphic.
    if (rect && rectMask && rectMask->enabled()) {
        clip = clip.Intersect(PixelsOf(onScreen));
        rectClip = rectClip.Intersect(PixelsOf(onScreen));
    }
    if (rect && mask) {
        // The mask works by its rectangle, not by the shape drawn in it. rectClip is left alone
        // because graphics that don't follow masks are clipped to it later.
        clip = clip.Intersect(PixelsOf(onScreen));
        masked = true;
    }
    // Children are visited after the object's own graphics so that they get higher depths. An
    // object without a RectTransform hands down no frame, so its children are placed against the
    // whole screen.
    for (Transform* child : object.transform().children())
        Visit(walk, child->gameObject(), group, clip, rectClip, masked, alpha, rect ? &frame : nullptr);
}

Color32 Tinted(Color colour, Color tint, float alpha) {
    // The factors are multiplied as floats and rounded to bytes once, so faint tints and fades
    // don't gather rounding errors.
    return Color32::FromColor(
        {colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a * alpha});
}

}  // namespace

Expected<ScreenRenderer, std::string> ScreenRenderer::Create(const std::filesystem::path& fontFolder) {
    auto fonts = FontSet::Load(fontFolder);
    // A font folder that fails to load passes its error on, and no renderer is made.
    if (!fonts) return fonts.error();
    return ScreenRenderer(std::move(*fonts));
}

// The result refers to the renderer's own picture: the next call draws over it, or replaces it if
// the screen's size has changed.
const Texture2D& ScreenRenderer::Render() {
    rects_.clear();
    // At least one pixel each way, so the target isn't empty when the screen has no size.
    const int width = std::max(Screen::width(), 1), height = std::max(Screen::height(), 1);
    if (!screen_ || screen_->Width() != width || screen_->Height() != height)
        screen_ = std::make_shared<RenderTexture>(width, height);
    Camera* camera = Camera::main();
    if (!camera) {
        screen_->Clear(true, true, Color{0, 0, 0, 1});
    } else {
        // The camera's clear, then the canvases it shows behind the scene, then the scene over them: the
        // camera draws into the screen's picture for this once (clearing depth alone) and goes back to
        // its own target and clearing.
        Color background{0, 0, 0, 1};
        // With other clear flags the background stays black. Alpha is set to 1 in either case,
        // whatever the camera's colour holds.
        if (camera->clearFlags == CameraClearFlags::Skybox ||
            camera->clearFlags == CameraClearFlags::SolidColor)
            background = {camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1};
        // Clears depth too, before the camera's canvases are drawn, so that they lie on the
        // background and the scene covers them.
        screen_->Clear(true, true, background);
        DrawCanvasLayer(screen_->ColorBuffer(), true);
        // Both settings are saved before they are changed and put back after the draw. Clearing
        // depth alone is what keeps the canvases just painted from being wiped by the camera.
        const auto kept = camera->targetTexture();
        const CameraClearFlags flags = camera->clearFlags;
        camera->SetTargetTexture(screen_);
        camera->clearFlags = CameraClearFlags::Depth;
        camera->Render();
        camera->clearFlags = flags;
        camera->SetTargetTexture(kept);
    }
    // Has to follow the camera's draw: sprites are painted over the finished picture without
    // reading its depth, and the remaining canvases go over both.
    DrawSprites(screen_->ColorBuffer());
    DrawCanvasLayer(screen_->ColorBuffer(), false);
    // A screen shows no transparency.
    for (Color32& pixel : screen_->ColorBuffer().Pixels()) pixel.a = 255;
    return screen_->ColorBuffer();
}

void ScreenRenderer::DrawSprites(Texture2D& target) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    struct Placed {
        const SpriteRenderer* renderer;
        Rect rect;
        float distance;
    };
    std::vector<Placed> placed;
    for (const SpriteRenderer* renderer : ActiveComponents<SpriteRenderer>()) {
        const Sprite* sprite = renderer->sprite.get();
        const int layer = renderer->gameObject().layer();
        // The range test comes first because shifting by a negative count, or by 32 or more, is
        // undefined.
        if (!sprite || layer < 0 || layer > 31 ||
            !(static_cast<unsigned>(camera->cullingMask) & (1u << layer)))
            continue;
        // The sprite's rectangle in the world, around its pivot, through the camera onto the screen.
        const Transform& t = renderer->transform();
        const Vec2 pivot = sprite->PivotPixels();
        const Rect& r = sprite->GetRect();
        // Starts inside out, so the first corner sets all four limits.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, z = 0;
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 of the corner picks right over left, bit 1 top over bottom. A sprite 100
            // pixels wide with its pivot at 50 runs from -0.5 to 0.5 units.
            const Vec3 local{((corner & 1 ? r.width : 0) - pivot.x) / kPixelsPerUnit,
                             ((corner & 2 ? r.height : 0) - pivot.y) / kPixelsPerUnit, 0};
            const Vec3 world = t.TransformPoint(local);
            const Vec3 screen = camera->WorldToScreenPoint(world);
            x0 = std::min(x0, screen.x);
            x1 = std::max(x1, screen.x);
            y0 = std::min(y0, screen.y);
            y1 = std::max(y1, screen.y);
            // Ends up as the depth of the last corner, the upper right, which stands for the whole
            // sprite in the range test and the sort.
            z = screen.z;
        }
        if (z < camera->nearClipPlane || z > camera->farClipPlane) continue;
        placed.push_back({renderer, {x0, y0, x1 - x0, y1 - y0}, z});
    }
    // Far ones first, so nearer sprites cover them.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    // DrawTexture clips to this box, so sprites partly off the screen don't write outside the
    // target.
    const Box screen{0, 0, target.Width(), target.Height()};
    for (const Placed& p : placed) {
        const Sprite& sprite = *p.renderer->sprite;
        DrawTexture(target, p.rect, screen, *sprite.Texture(), sprite.GetRect(),
                    Color32::FromColor(p.renderer->color()), Keep{});
    }
}

// Draws both canvas layers over what the target already holds, with no clearing, scene or sprites
// between them.
void ScreenRenderer::DrawCanvases(Texture2D& target) {
    rects_.clear();
    DrawCanvasLayer(target, true);
    DrawCanvasLayer(target, false);
}

void ScreenRenderer::DrawCanvasLayer(Texture2D& target, bool inCamera) {
    World* world = World::CurrentOrNull();
    if (!world || target.Empty()) return;
    Walk walk;
    // The tree is walked once for each layer, and Visit keeps the graphics that belong to this
    // one.
    walk.inCamera = inCamera;
    const Box screen{0, 0, target.Width(), target.Height()};
    // Starts outside any canvas, with the target's box for both clips. They can only shrink on the
    // way down, which keeps the painters inside the target.
    for (GameObject* root : world->RootObjects()) Visit(walk, *root, -1, screen, screen, false, 1, nullptr);
    // Sorting order decides first, then the order the groups were found in, then the hierarchy
    // within a group.
    std::stable_sort(walk.items.begin(), walk.items.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.depth < b.depth;
    });

    // The tint each selectable lays over its target graphic.
    std::vector<std::pair<const eui::Graphic*, Color>> tints;
    for (const eui::Selectable* selectable : ActiveComponents<eui::Selectable>())
        if (const eui::Graphic* graphic = selectable->TintTarget())
            tints.emplace_back(graphic, selectable->CurrentTint());

    for (const Item& item : walk.items) {
        const eui::Graphic& graphic = *item.graphic;
        // White leaves the colour unchanged for graphics that no selectable targets. If several
        // target the same one, the last in the list wins.
        Color tint = Color::White();
        for (const auto& [target, t] : tints)
            if (target == &graphic) tint = t;
        // Under a mask the graphic's material says where it draws: inside the masks (the usual),
        // outside them (an inverted mask), everywhere, or nowhere.
        Box clip = item.clip;
        Keep keep;
        // Outside a mask the material's comparison isn't looked at.
        if (item.masked) {
            const MaterialPtr material = graphic.materialForRendering();
            // A material without the property counts as Always, so it ignores the masks but still
            // obeys the rectangle masks.
            const auto comp =
                material->HasInt(eui::kStencilCompProperty)
                    ? static_cast<eui::CompareFunction>(material->GetInt(eui::kStencilCompProperty))
                    : eui::CompareFunction::Always;
            if (comp == eui::CompareFunction::Never) continue;
            if (comp == eui::CompareFunction::Always || comp == eui::CompareFunction::Disabled) {
                clip = item.rectClip;
            } else if (comp == eui::CompareFunction::NotEqual) {
                // Draws over the wider box and cuts the mask's box out of it: with rectClip from 0
                // to 100 and a mask from 40 to 60, DrawTexture leaves out pixels 40 to 59.
                clip = item.rectClip;
                keep.hole = true;
                keep.holeBox = item.clip;
            }
        }
        const Color32 colour = Tinted(graphic.color(), tint, item.alpha);
        if (colour.a == 0) continue;
        const Box drawn = PixelsOf(item.rect).Intersect(clip);
        // Text is let through because its glyphs can overflow its rectangle; DrawText clips them
        // to `clip`.
        if (drawn.Empty() && !dynamic_cast<const eui::Text*>(&graphic)) continue;
        if (const auto* image = dynamic_cast<const eui::Image*>(&graphic)) {
            Rect dest = item.rect;
            const Sprite* sprite = image->sprite().get();
            // Without a sprite a unit source stands in, so that ApplyFill has something to cut.
            Rect source = sprite ? sprite->GetRect() : Rect{0, 0, 1, 1};
            // Fitting comes before the fill, so that the fill is a share of the fitted picture and
            // not of the whole rectangle.
            if (sprite && image->preserveAspect && source.height > 0)
                dest = FitAspect(dest, source.width / source.height);
            if (image->type == eui::Image::Type::Filled) ApplyFill(*image, dest, source, keep);
            // A bar filled to nothing ends with no width or height.
            if (dest.width <= 0 || dest.height <= 0) continue;
            // Without a texture, a sweep or a hole still needs the test for each pixel, so a
            // single white texel is stretched over the rectangle and tinted. A plain fill is
            // enough otherwise.
            if (sprite && sprite->Texture())
                DrawTexture(target, dest, clip, *sprite->Texture(), source, colour, keep);
            else if (keep.Any())
                DrawTexture(target, dest, clip, Texture2D(1, 1, {255, 255, 255, 255}), {0, 0, 1, 1}, colour,
                            keep);
            else
                FillBox(target, PixelsOf(dest).Intersect(clip), colour);
            // Records the box after fitting and bar fills, as position and size. A sweep or a hole
            // doesn't make it smaller.
            const Box box = PixelsOf(dest).Intersect(clip);
            if (!box.Empty()) rects_.push_back({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0});
        } else if (const auto* raw = dynamic_cast<const eui::RawImage*>(&graphic)) {
            const Texture2D* texture = raw->texture().get();
            if (!texture || texture->Empty()) {
                FillBox(target, drawn, colour);
            } else {
                // Fractions of the texture, turned into texels: on a texture 64 wide, x = 0.25 and
                // width = 0.5 become 16 and 32.
                const Rect uv = raw->uvRect;
                const float w = static_cast<float>(texture->Width()),
                            h = static_cast<float>(texture->Height());
                DrawTexture(target, item.rect, clip, *texture,
                            {uv.x * w, uv.y * h, uv.width * w, uv.height * h}, colour, keep);
            }
            rects_.push_back({drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0});
        } else if (const auto* text = dynamic_cast<const eui::Text*>(&graphic)) {
            DrawText(target, *fonts_, *text, item.rect, item.scale, clip, colour);
            // Records the element's clipped rectangle, not the area its glyphs cover, so
            // overflowing text can be drawn without leaving an entry.
            if (!drawn.Empty())
                rects_.push_back({drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0});
        } else {
            // Any other kind of graphic is drawn as a plain rectangle of its colour.
            FillBox(target, drawn, colour);
            rects_.push_back({drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0});
        }
    }
}

}  // namespace engine
