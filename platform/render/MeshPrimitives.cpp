#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::MeshPrimitives {

namespace {

constexpr float kInset = 0.01f;

struct Builder {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<int> triangles;

    int Add(Vec3 p, Vec3 n, Vec2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size()) - 1;
    }

    // A grid of quads: centre, full right and up spans, front normal; texture rectangle u0..u1, v0..v1.
    // The front is the side the normal points to, wound clockwise as seen from there.
    void Grid(Vec3 center, Vec3 right, Vec3 up, Vec3 normal, int nx, int ny, float u0, float v0, float u1,
              float v1) {
        const int base = static_cast<int>(vertices.size());
        for (int j = 0; j <= ny; ++j) {
            for (int i = 0; i <= nx; ++i) {
                const float fx = static_cast<float>(i) / static_cast<float>(nx);
                const float fy = static_cast<float>(j) / static_cast<float>(ny);
                Add(center + right * (fx - 0.5f) + up * (fy - 0.5f), normal,
                    {u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy});
            }
        }
        const int row = nx + 1;
        for (int j = 0; j < ny; ++j) {
            for (int i = 0; i < nx; ++i) {
                const int bl = base + j * row + i, br = bl + 1, tl = bl + row, tr = tl + 1;
                triangles.insert(triangles.end(), {bl, tl, tr, bl, tr, br});
            }
        }
    }

    MeshPtr Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

}  // namespace

MeshPtr Box(Vec3 size) {
    struct Face {
        Vec3 normal, up;
    };
    // Viewed from outside, looking along -normal with the given up, right is Cross(up, -normal).
    const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}},   {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                           {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
    Builder b;
    for (int f = 0; f < 6; ++f) {
        const Vec3 n = faces[f].normal, up = faces[f].up, right = Vec3::Cross(up, -n);
        const float col = static_cast<float>(f % 3), rowIndex = static_cast<float>(f / 3);
        const float u0 = col / 3 + kInset, u1 = (col + 1) / 3 - kInset;
        const float v0 = rowIndex / 2 + kInset, v1 = (rowIndex + 1) / 2 - kInset;
        b.Grid(Vec3::Scale(n * 0.5f, size), Vec3::Scale(right, size), Vec3::Scale(up, size), n, 1, 1, u0, v0,
               u1, v1);
    }
    return b.Build("Box");
}

MeshPtr Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float half = height * 0.5f;
    const float sideV0 = 0.5f + kInset, sideV1 = 1.0f - kInset;
    // The side: a ring of quads; the seam vertex is repeated so u runs 0..1 without wrapping.
    const int sideBase = static_cast<int>(b.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        b.Add({n.x * radius, -half, n.z * radius}, n, {u, sideV0});
        b.Add({n.x * radius, half, n.z * radius}, n, {u, sideV1});
    }
    for (int i = 0; i < segments; ++i) {
        const int bl = sideBase + 2 * i, tl = bl + 1, br = bl + 2, tr = bl + 3;
        b.triangles.insert(b.triangles.end(), {bl, tl, tr, bl, tr, br});
    }
    // The caps: fans around a centre vertex, each a disc in its own quarter of the texture.
    for (int cap = 0; cap < 2; ++cap) {
        const bool top = cap == 0;
        const float y = top ? half : -half;
        const Vec3 n{0, top ? 1.0f : -1.0f, 0};
        const Vec2 c{top ? 0.25f : 0.75f, 0.25f};
        const float r = 0.25f - kInset;
        const int centre = b.Add({0, y, 0}, n, c);
        const int ringBase = static_cast<int>(b.vertices.size());
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            // The bottom cap is seen from below, so its texture is mirrored in u to keep it unflipped.
            const float su = top ? std::cos(a) : -std::cos(a);
            b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n, {c.x + su * r, c.y + std::sin(a) * r});
        }
        for (int i = 0; i < segments; ++i) {
            const int p = ringBase + i, q = ringBase + (i + 1) % segments;
            if (top)
                b.triangles.insert(b.triangles.end(), {centre, q, p});
            else
                b.triangles.insert(b.triangles.end(), {centre, p, q});
        }
    }
    return b.Build("Cylinder");
}

MeshPtr Plane(float width, float depth, int divisionsX, int divisionsZ) {
    Builder b;
    b.Grid({0, 0, 0}, {width, 0, 0}, {0, 0, depth}, {0, 1, 0}, std::max(divisionsX, 1),
           std::max(divisionsZ, 1), 0, 0, 1, 1);
    return b.Build("Plane");
}

MeshPtr Quad(float width, float height) {
    Builder b;
    b.Grid({0, 0, 0}, {width, 0, 0}, {0, height, 0}, {0, 0, -1}, 1, 1, 0, 0, 1, 1);
    return b.Build("Quad");
}

}  // namespace engine::MeshPrimitives
