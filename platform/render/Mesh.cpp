/*
 * Keeps a mesh's arrays consistent: normals and texture coordinates are either empty or one per
 * vertex, and each triangle index points at an existing vertex. Vertices therefore go in first, as
 * the other setters check their input against the current count. A refused list changes nothing,
 * version included, while an accepted one ends in Touch().
 */
#include "platform/render/Mesh.h"

#include "platform/engine/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    // Only lengths are compared, so normals kept here still describe the old shape until they are
    // set or recalculated.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    // Triangles pointing past the new vertices would read out of bounds.
    for (int index : triangles_) {
        // SetTriangles refuses negative indices, so the upper limit is enough. One stale index
        // drops the whole list: going from 4 vertices to 3 with {0, 1, 2, 0, 2, 3} leaves no
        // triangles.
        if (index >= static_cast<int>(vertices_.size())) {
            triangles_.clear();
            break;
        }
    }
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    if (normals.size() != vertices_.size()) {
        Log::Warning("Mesh " + name_ + ": normals do not match the vertex count");
        return;
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vec2> uv) {
    if (uv.size() != vertices_.size()) {
        Log::Warning("Mesh " + name_ + ": texture coordinates do not match the vertex count");
        return;
    }
    uv_ = std::move(uv);
    Touch();
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh " + name_ + ": the triangle list is not a multiple of three");
        return false;
    }
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(vertices_.size())) {
            Log::Error("Mesh " + name_ + ": a triangle index is outside the vertices");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    Touch();
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = {};
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sum(vertices_.size());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const auto ia = static_cast<size_t>(triangles_[t]), ib = static_cast<size_t>(triangles_[t + 1]),
                   ic = static_cast<size_t>(triangles_[t + 2]);
        // The cross product's length is twice the area: larger triangles weigh more.
        const Vec3 n = Vec3::Cross(vertices_[ib] - vertices_[ia], vertices_[ic] - vertices_[ia]);
        // Smoothing follows shared indices, not positions: a corner stored as two vertices gets
        // two normals, which keeps that edge hard.
        sum[ia] += n;
        sum[ib] += n;
        sum[ic] += n;
    }
    for (auto& n : sum) n = n.Normalized();
    normals_ = std::move(sum);
    Touch();
}

void Mesh::RecalculateBounds() {
    // Starting afresh lets the box shrink when the vertices do.
    bounds_ = {};
    for (const Vec3& v : vertices_) bounds_.Encapsulate(v);
}

void Mesh::GetTriangleUVs(int index, Vec2& a, Vec2& b, Vec2& c) const {
    if (uv_.empty()) {
        a = b = c = {};
        return;
    }
    const size_t t = 3 * static_cast<size_t>(index);
    a = uv_[static_cast<size_t>(triangles_[t])];
    b = uv_[static_cast<size_t>(triangles_[t + 1])];
    c = uv_[static_cast<size_t>(triangles_[t + 2])];
}

}  // namespace engine
