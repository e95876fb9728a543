#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/RenderTexture.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace engine {

// What one rasterizer drew; for tests and benchmarks.
struct RasterStats {
    std::int64_t trianglesSubmitted = 0;
    std::int64_t trianglesDrawn = 0;  // after culling and clipping (a clipped triangle counts once)
    std::int64_t pixelsWritten = 0;
    std::int64_t pixelsVisited = 0;  // pixel centres tested against a triangle
};

// Draws textured triangles into a render target with a depth buffer.
//
// Conventions: view space is the camera's local space (x right, y up, z forward). The projection maps it
// to clip space where the visible volume is -w <= x, y <= w and 0 <= z <= w; depth z / w is 0 at the near
// plane and 1 at the far plane, which is what a cleared depth buffer holds. Pixel (0, 0) is the lower-left
// corner and a pixel is covered when its centre is inside a triangle (shared edges are drawn once).
// Texture coordinates are interpolated perspective-correct. A target without a depth buffer draws in
// submission order.
class Rasterizer {
  public:
    explicit Rasterizer(RenderTexture& target) : target_(target) {}

    // A perspective projection: vertical field of view in degrees, width / height aspect, clip planes.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    // An orthographic projection: half the visible height, width / height aspect, clip planes.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    // worldToView: the inverse of the camera's position and rotation.
    void SetCamera(const Matrix4x4& worldToView, const Matrix4x4& projection);

    void DrawMesh(const Mesh& mesh, const Matrix4x4& localToWorld, const Material& material);

    const RasterStats& stats() const { return stats_; }

  private:
    struct ClipVertex {
        Vec4 clip;
        Vec2 uv;
    };
    struct Setup;

    void DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const Setup& setup);
    void DrawClipped(const ClipVertex (&tri)[3], unsigned outcodes, const Setup& setup);

    RenderTexture& target_;
    Matrix4x4 worldToView_;
    Matrix4x4 projection_;
    Matrix4x4 viewProjection_;
    RasterStats stats_;
    std::vector<ClipVertex> transformed_;  // reused between draws
    std::vector<Vec3> viewPositions_;
};

}  // namespace engine
