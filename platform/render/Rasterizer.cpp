#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

constexpr int kSubBits = 8;  // vertices snap to 1/256 pixel, so edge tests are exact integers
constexpr std::int64_t kSub = 1 << kSubBits;
constexpr std::int64_t kHalf = kSub / 2;

// Clip-space planes; a vertex is outside a plane when its distance is negative.
enum Plane : unsigned { kNear = 1, kFar = 2, kLeft = 4, kRight = 8, kBottom = 16, kTop = 32 };
constexpr unsigned kPlanes[] = {kNear, kFar, kLeft, kRight, kBottom, kTop};

float PlaneDistance(const Vec4& v, unsigned plane) {
    switch (plane) {
        case kNear:
            return v.z;
        case kFar:
            return v.w - v.z;
        case kLeft:
            return v.x + v.w;
        case kRight:
            return v.w - v.x;
        case kBottom:
            return v.y + v.w;
        default:
            return v.w - v.y;
    }
}

unsigned Outcode(const Vec4& v) {
    unsigned code = 0;
    for (unsigned plane : kPlanes)
        if (!(PlaneDistance(v, plane) >= 0)) code |= plane;  // NaN counts as outside
    return code;
}

inline std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Channel multipliers in 1/256 steps: colour x shade, clamped so a product of two stays in an int.
inline int Multiplier(float v) {
    const float scaled = v * 256.0f;
    if (!(scaled > 0)) return 0;
    return scaled > 65535.0f ? 65535 : static_cast<int>(scaled + 0.5f);
}

// A texture as the pixel loop reads it: pixels as 32-bit words, so bilinear filtering can blend two
// channels per multiply.
struct Sampler {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    float fw = 0, fh = 0, maxX = 0, maxY = 0;

    explicit Sampler(const Texture2D* texture) {
        if (!texture) return;
        static_assert(sizeof(Color32) == sizeof(std::uint32_t));
        pixels = reinterpret_cast<const std::uint32_t*>(texture->Pixels().data());
        width = texture->Width();
        height = texture->Height();
        fw = static_cast<float>(width);
        fh = static_cast<float>(height);
        maxX = static_cast<float>(width - 1);
        maxY = static_cast<float>(height - 1);
    }

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }

    std::uint32_t Point(float u, float v) const {
        float x = u * fw, y = v * fh;
        if (!(x >= 0)) x = 0;  // NaN included
        if (!(y >= 0)) y = 0;
        return At(std::min(static_cast<int>(std::min(x, maxX)), width - 1),
                  std::min(static_cast<int>(std::min(y, maxY)), height - 1));
    }

    // Blends two pixels by f / 256, every channel at once: red and blue in one word, green and alpha in
    // another, each channel with 16 bits of room.
    static std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
        const std::uint32_t g = 256 - f;
        const std::uint32_t rb =
            (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8) & 0x00FF00FFu;
        const std::uint32_t ag =
            ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u) >> 8) & 0x00FF00FFu;
        return rb | (ag << 8);
    }

    // Samples between the four nearest texel centres, clamped to the edge.
    std::uint32_t Bilinear(float u, float v) const {
        float x = u * fw - 0.5f, y = v * fh - 0.5f;
        if (!(x >= 0)) x = 0;
        if (!(y >= 0)) y = 0;
        x = std::min(x, maxX);
        y = std::min(y, maxY);
        const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
        const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
        const auto fx = static_cast<std::uint32_t>((x - static_cast<float>(x0)) * 256.0f);
        const auto fy = static_cast<std::uint32_t>((y - static_cast<float>(y0)) * 256.0f);
        return Lerp(Lerp(At(x0, y0), At(x1, y0), fx), Lerp(At(x0, y1), At(x1, y1), fx), fy);
    }
};

// The skin's texel laid over the main one by the skin's alpha: colour blended, alpha composited.
inline std::uint32_t Over(std::uint32_t under, std::uint32_t skin) {
    const std::uint32_t alpha = skin >> 24;
    const std::uint32_t blended = Sampler::Lerp(under, skin, alpha + (alpha >> 7));  // 255 reaches 256
    const std::uint32_t keptAlpha = ((under >> 24) * (255 - alpha) + 127) / 255;
    return (blended & 0x00FFFFFFu) | ((alpha + keptAlpha) << 24);
}

}  // namespace

struct Rasterizer::Setup {
    const Texture2D* texture = nullptr;  // none: white
    const Texture2D* skin = nullptr;     // none: the main texture as it is
    bool bilinear = true;
    bool transparent = false;
    bool cullBack = true;
    bool mirrored = false;  // the model matrix flips handedness, so the winding reads reversed
    int mul[4] = {256, 256, 256, 256};
};

Matrix4x4 Rasterizer::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fieldOfViewDegrees * kDeg2Rad * 0.5f);
    Matrix4x4 p;
    p.m[0][0] = f / aspect;
    p.m[1][1] = f;
    p.m[2][2] = farPlane / (farPlane - nearPlane);
    p.m[2][3] = -nearPlane * farPlane / (farPlane - nearPlane);
    p.m[3][2] = 1;
    p.m[3][3] = 0;
    return p;
}

Matrix4x4 Rasterizer::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    Matrix4x4 p;
    p.m[0][0] = 1.0f / (halfHeight * aspect);
    p.m[1][1] = 1.0f / halfHeight;
    p.m[2][2] = 1.0f / (farPlane - nearPlane);
    p.m[2][3] = -nearPlane / (farPlane - nearPlane);
    return p;
}

void Rasterizer::SetCamera(const Matrix4x4& worldToView, const Matrix4x4& projection) {
    worldToView_ = worldToView;
    projection_ = projection;
    viewProjection_ = projection * worldToView;
}

void Rasterizer::DrawMesh(const Mesh& mesh, const Matrix4x4& localToWorld, const Material& material) {
    if (target_.Width() <= 0 || target_.Height() <= 0) return;
    const auto vertices = mesh.vertices();
    const auto uv = mesh.uv();
    const auto triangles = mesh.triangles();
    const Matrix4x4 mvp = viewProjection_ * localToWorld;
    const Matrix4x4 modelView = worldToView_ * localToWorld;

    transformed_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 p = vertices[i];
        transformed_[i].clip = mvp * Vec4{p.x, p.y, p.z, 1};
        transformed_[i].uv = uv.empty() ? Vec2{} : uv[i];
    }
    const bool lit = material.shading == Shading::Lit;
    if (lit) {
        viewPositions_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            viewPositions_[i] = modelView.MultiplyPoint3x4(vertices[i]);
    }

    Setup setup;
    const TexturePtr texture = material.mainTexture();
    if (texture && !texture->Empty()) setup.texture = texture.get();
    const TexturePtr skin = material.GetTexture(Material::kSkin);
    if (skin && !skin->Empty()) setup.skin = skin.get();
    setup.bilinear = material.filter == FilterMode::Bilinear;
    setup.transparent = material.renderMode == RenderMode::Transparent;
    setup.cullBack = material.cull == CullMode::Back;
    setup.mirrored = localToWorld.Determinant() < 0;
    const Color color = material.color();
    const bool orthographic = projection_.m[3][3] != 0;

    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        ++stats_.trianglesSubmitted;
        const auto ia = static_cast<size_t>(triangles[t]), ib = static_cast<size_t>(triangles[t + 1]),
                   ic = static_cast<size_t>(triangles[t + 2]);
        float shade = 1.0f;
        if (lit) {
            // Flat shading by the angle between the face and the line of sight: a headlight.
            const Vec3 a = viewPositions_[ia], b = viewPositions_[ib], c = viewPositions_[ic];
            Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
            if (setup.mirrored) n = -n;
            const Vec3 toEye = orthographic ? Vec3{0, 0, -1} : (-(a + b + c) * (1.0f / 3.0f)).Normalized();
            shade = 0.35f + 0.65f * std::fabs(Vec3::Dot(n, toEye));
        }
        setup.mul[0] = Multiplier(color.r * shade);
        setup.mul[1] = Multiplier(color.g * shade);
        setup.mul[2] = Multiplier(color.b * shade);
        setup.mul[3] = Multiplier(color.a);

        const ClipVertex tri[3] = {transformed_[ia], transformed_[ib], transformed_[ic]};
        const unsigned ca = Outcode(tri[0].clip), cb = Outcode(tri[1].clip), cc = Outcode(tri[2].clip);
        if (ca & cb & cc) continue;  // wholly outside one plane
        if ((ca | cb | cc) == 0)
            DrawTriangle(tri[0], tri[1], tri[2], setup);
        else
            DrawClipped(tri, ca | cb | cc, setup);
    }
}

void Rasterizer::DrawClipped(const ClipVertex (&tri)[3], unsigned outcodes, const Setup& setup) {
    // Sutherland-Hodgman against each plane some corner is outside of; a triangle gains at most one
    // corner per plane.
    ClipVertex bufferA[9], bufferB[9];
    ClipVertex* in = bufferA;
    ClipVertex* out = bufferB;
    int count = 3;
    std::copy(std::begin(tri), std::end(tri), in);
    for (unsigned plane : kPlanes) {
        if (!(outcodes & plane)) continue;
        int outCount = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& p = in[i];
            const ClipVertex& q = in[(i + 1) % count];
            const float dp = PlaneDistance(p.clip, plane), dq = PlaneDistance(q.clip, plane);
            const bool pIn = dp >= 0, qIn = dq >= 0;
            if (pIn) out[outCount++] = p;
            if (pIn != qIn) {
                const float s = dp / (dp - dq);
                ClipVertex r;
                r.clip = {p.clip.x + (q.clip.x - p.clip.x) * s, p.clip.y + (q.clip.y - p.clip.y) * s,
                          p.clip.z + (q.clip.z - p.clip.z) * s, p.clip.w + (q.clip.w - p.clip.w) * s};
                r.uv = p.uv + (q.uv - p.uv) * s;
                out[outCount++] = r;
            }
        }
        std::swap(in, out);
        count = outCount;
        if (count < 3) return;
    }
    for (int i = 1; i + 1 < count; ++i) DrawTriangle(in[0], in[i], in[i + 1], setup);
}

void Rasterizer::DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                              const Setup& setup) {
    const int width = target_.Width(), height = target_.Height();
    struct Screen {
        std::int64_t x, y;  // subpixels
        float z, invW, u, v;
    };
    auto project = [&](const ClipVertex& cv) {
        const float invW = 1.0f / cv.clip.w;
        const float sx = (cv.clip.x * invW * 0.5f + 0.5f) * static_cast<float>(width);
        const float sy = (cv.clip.y * invW * 0.5f + 0.5f) * static_cast<float>(height);
        return Screen{std::llround(static_cast<double>(sx) * kSub),
                      std::llround(static_cast<double>(sy) * kSub),
                      cv.clip.z * invW,
                      invW,
                      cv.uv.x * invW,
                      cv.uv.y * invW};
    };
    if (!(a.clip.w > 0 && b.clip.w > 0 && c.clip.w > 0)) return;
    Screen v0 = project(a), v1 = project(b), v2 = project(c);

    std::int64_t area = (v1.x - v0.x) * (v2.y - v0.y) - (v1.y - v0.y) * (v2.x - v0.x);
    if (area == 0) return;
    // Clockwise on screen (negative area, y up) is the front.
    const bool front = (area < 0) != setup.mirrored;
    if (setup.cullBack && !front) return;
    if (area < 0) {
        std::swap(v1, v2);
        area = -area;
    }
    ++stats_.trianglesDrawn;

    const auto minMax = [](std::int64_t p, std::int64_t q, std::int64_t r, bool isMax) {
        return isMax ? std::max({p, q, r}) : std::min({p, q, r});
    };
    // Pixels whose centres (x + 0.5) lie within the bounding box, clamped to the target.
    const int minX =
        std::max(0, static_cast<int>((minMax(v0.x, v1.x, v2.x, false) - kHalf + kSub - 1) >> kSubBits));
    const int maxX =
        std::min(width - 1, static_cast<int>((minMax(v0.x, v1.x, v2.x, true) - kHalf) >> kSubBits));
    const int minY =
        std::max(0, static_cast<int>((minMax(v0.y, v1.y, v2.y, false) - kHalf + kSub - 1) >> kSubBits));
    const int maxY =
        std::min(height - 1, static_cast<int>((minMax(v0.y, v1.y, v2.y, true) - kHalf) >> kSubBits));
    if (minX > maxX || minY > maxY) return;

    // Edge functions, counter-clockwise now: positive inside. Edge i is opposite vertex i.
    struct Edge {
        std::int64_t a, b, c;  // E(x, y) = a * x + b * y + c
        std::int64_t bias;     // pixels exactly on an edge belong to it only if it is a top or left edge
        double invA;
    };
    auto makeEdge = [](const Screen& p, const Screen& q) {
        Edge e;
        e.a = -(q.y - p.y);
        e.b = q.x - p.x;
        e.c = -(e.a * p.x + e.b * p.y);
        const bool topLeft = (q.y - p.y) < 0 || ((q.y - p.y) == 0 && (q.x - p.x) < 0);
        e.bias = topLeft ? 0 : -1;
        e.invA = e.a != 0 ? 1.0 / static_cast<double>(e.a) : 0.0;
        return e;
    };
    const Edge e0 = makeEdge(v1, v2), e1 = makeEdge(v2, v0), e2 = makeEdge(v0, v1);
    const float invArea = 1.0f / static_cast<float>(area);

    // Everything the pixel loop reads, in locals: pixel stores through byte pointers would otherwise make
    // the compiler reload each of them after every pixel.
    Color32* const colorData = target_.ColorBuffer().Pixels().data();
    float* const depthData = target_.DepthBuffer().data();
    const bool useDepth = !target_.DepthBuffer().empty();
    const bool writeDepth = useDepth && !setup.transparent;
    const bool transparent = setup.transparent, bilinear = setup.bilinear,
               textured = setup.texture != nullptr, skinned = setup.skin != nullptr;
    const Sampler sampler(setup.texture), skinSampler(setup.skin);
    const int mulR = setup.mul[0], mulG = setup.mul[1], mulB = setup.mul[2], mulA = setup.mul[3];
    // Attributes as v2 + l0 * (a0 - a2) + l1 * (a1 - a2).
    const float dz0 = v0.z - v2.z, dz1 = v1.z - v2.z, dw0 = v0.invW - v2.invW, dw1 = v1.invW - v2.invW;
    const float du0 = v0.u - v2.u, du1 = v1.u - v2.u, dv0 = v0.v - v2.v, dv1 = v1.v - v2.v;
    const float dl0 = static_cast<float>(e0.a * kSub) * invArea,
                dl1 = static_cast<float>(e1.a * kSub) * invArea;
    std::int64_t written = 0, visited = 0;

    for (int y = minY; y <= maxY; ++y) {
        const std::int64_t py = static_cast<std::int64_t>(y) * kSub + kHalf;
        // The span of this row inside all three edges, so thin triangles do not pay for their whole
        // bounding box: solved in floating point and widened by a pixel, while the exact integer test
        // below decides each pixel of it.
        double lo = minX, hi = maxX;
        for (const Edge* e : {&e0, &e1, &e2}) {
            const double k = static_cast<double>(e->b * py + e->c + e->bias);  // E(px) + bias = a * px + k
            if (e->a == 0) {
                if (k < 0) hi = lo - 1;
                continue;
            }
            const double x = (-k * e->invA - kHalf) * (1.0 / kSub);
            if (e->a > 0)
                lo = std::max(lo, std::floor(x));
            else
                hi = std::min(hi, std::ceil(x));
        }
        if (lo > hi) continue;
        const int spanX0 = static_cast<int>(lo), spanX1 = static_cast<int>(hi);
        const std::int64_t startX = static_cast<std::int64_t>(spanX0) * kSub + kHalf;
        std::int64_t w0 = e0.a * startX + e0.b * py + e0.c;
        std::int64_t w1 = e1.a * startX + e1.b * py + e1.c;
        std::int64_t w2 = e2.a * startX + e2.b * py + e2.c;
        const std::int64_t step0 = e0.a * kSub, step1 = e1.a * kSub, step2 = e2.a * kSub;
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
        visited += spanX1 - spanX0 + 1;
        // Barycentric weights step linearly along the row; they restart exactly at each row's start.
        float l0 = static_cast<float>(w0) * invArea, l1 = static_cast<float>(w1) * invArea;
        for (int x = spanX0; x <= spanX1; ++x, w0 += step0, w1 += step1, w2 += step2, l0 += dl0, l1 += dl1) {
            if (((w0 + e0.bias) | (w1 + e1.bias) | (w2 + e2.bias)) < 0) continue;
            const float z = v2.z + l0 * dz0 + l1 * dz1;
            const size_t index = row + static_cast<size_t>(x);
            if (useDepth && !(z < depthData[index])) continue;
            if (!(z >= 0.0f && z <= 1.0f)) continue;

            std::uint32_t word = 0xFFFFFFFFu;
            if (textured || skinned) {
                const float w = 1.0f / (v2.invW + l0 * dw0 + l1 * dw1);
                const float u = (v2.u + l0 * du0 + l1 * du1) * w;
                const float v = (v2.v + l0 * dv0 + l1 * dv1) * w;
                if (textured) word = bilinear ? sampler.Bilinear(u, v) : sampler.Point(u, v);
                if (skinned)
                    word = Over(word, bilinear ? skinSampler.Bilinear(u, v) : skinSampler.Point(u, v));
            }
            const Color32 texel = std::bit_cast<Color32>(word);
            const int r = (texel.r * mulR + 128) >> 8, g = (texel.g * mulG + 128) >> 8,
                      b = (texel.b * mulB + 128) >> 8;
            Color32& dst = colorData[index];
            if (!transparent) {
                dst = {Byte(r), Byte(g), Byte(b), 255};
            } else {
                const int alpha = std::min(255, (texel.a * mulA + 128) >> 8);
                const int keep = 255 - alpha;
                dst.r = Byte((std::min(r, 255) * alpha + dst.r * keep + 127) / 255);
                dst.g = Byte((std::min(g, 255) * alpha + dst.g * keep + 127) / 255);
                dst.b = Byte((std::min(b, 255) * alpha + dst.b * keep + 127) / 255);
                dst.a = Byte(alpha + (dst.a * keep + 127) / 255);
            }
            if (writeDepth) depthData[index] = z;
            ++written;
        }
    }
    stats_.pixelsWritten += written;
    stats_.pixelsVisited += visited;
}

}  // namespace engine
