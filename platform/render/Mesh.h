#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"

namespace engine {

// Triangle geometry with one texture coordinate per vertex. Triangles list three vertex indices each,
// clockwise as seen from the front (the engine's left-handed convention), so the front normal of a, b, c
// is Cross(b - a, c - a).
//
// Every change bumps Version(), which lets colliders and paint tools keep derived data (trees, caches)
// and rebuild it only when the geometry changed.
class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    std::span<const Vec3> vertices() const { return vertices_; }
    std::span<const Vec3> normals() const { return normals_; }
    std::span<const Vec2> uv() const { return uv_; }
    std::span<const int> triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    // Recomputes the bounds. Normals and texture coordinates of another length are dropped.
    void SetVertices(std::vector<Vec3> vertices);
    // Ignored unless there is one per vertex.
    void SetNormals(std::vector<Vec3> normals);
    void SetUVs(std::vector<Vec2> uv);
    // Indices are checked: a list whose length is not a multiple of three, or with an index outside the
    // vertices, is refused (returns false, logs an error) and the old triangles stay.
    bool SetTriangles(std::vector<int> triangles);
    void Clear();

    // Smooth normals: each vertex the normalised sum of its triangles' area-weighted front normals.
    void RecalculateNormals();
    void RecalculateBounds();
    // Local-space bounds of the vertices.
    const Bounds& bounds() const { return bounds_; }

    // The corners and texture coordinates of one triangle (0 <= index < triangleCount()).
    void GetTriangle(int index, Vec3& a, Vec3& b, Vec3& c) const {
        a = vertices_[static_cast<size_t>(triangles_[3 * static_cast<size_t>(index)])];
        b = vertices_[static_cast<size_t>(triangles_[3 * static_cast<size_t>(index) + 1])];
        c = vertices_[static_cast<size_t>(triangles_[3 * static_cast<size_t>(index) + 2])];
    }
    // Zero coordinates when the mesh has none.
    void GetTriangleUVs(int index, Vec2& a, Vec2& b, Vec2& c) const;

    std::uint64_t Version() const { return version_; }

  private:
    void Touch() { ++version_; }

    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
