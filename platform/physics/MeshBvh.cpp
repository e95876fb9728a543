/*
 * Builds a binary tree of boxes over a mesh's triangles and walks it for rays, boxes, spheres and
 * sweeps. The constructor copies the triangles and Build sorts their indices in order_, so that
 * each leaf owns one contiguous run. The walks use a small fixed stack and skip a node whose box
 * misses the query; Raycast and Sweep also shorten their reach with each nearer hit. QuerySphere
 * is a filter on top of Query.
 */
#include "platform/physics/MeshBvh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kLeafSize = 4;
// Also sizes the stacks of the walks. Opening an inner node pops one entry and pushes two, so a
// walk holds at most kMaxDepth + 1 entries; raising the depth without the stack arrays following
// it would overrun them.
constexpr int kMaxDepth = 48;

float Axis(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

}  // namespace

MeshBvh::MeshBvh(const Mesh& mesh) : meshVersion_(mesh.Version()) {
    const int count = mesh.triangleCount();
    triangles_.resize(static_cast<size_t>(count));
    order_.resize(static_cast<size_t>(count));
    std::vector<Vec3> centroids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec3 a, b, c;
        mesh.GetTriangle(i, a, b, c);
        Tri& t = triangles_[static_cast<size_t>(i)];
        t.a = a;
        t.e1 = b - a;
        t.e2 = c - a;
        t.box.Encapsulate(a);
        t.box.Encapsulate(b);
        t.box.Encapsulate(c);
        centroids[static_cast<size_t>(i)] = (a + b + c) * (1.0f / 3.0f);
        order_[static_cast<size_t>(i)] = i;
    }
    // An estimate, not a limit: 10 triangles reserve 6 nodes but split into 5 + 5 and then 2 + 3
    // each, which makes 7.
    nodes_.reserve(static_cast<size_t>(std::max(1, 2 * count / kLeafSize + 1)));
    // The root exists even for an empty mesh, so bounds() has a node to return.
    nodes_.push_back({});
    if (count > 0) Build(0, 0, count, centroids, 0);
}

// Splits at the median of the longest axis of the centroids; a balanced tree keeps every walk short.
void MeshBvh::Build(int nodeIndex, int first, int count, const std::vector<Vec3>& centroids, int depth) {
    // Filled locally and stored by index, because pushing the children can move nodes_ and would
    // leave a reference to an element dangling.
    Node node;
    Bounds centre;
    for (int i = first; i < first + count; ++i) {
        const int tri = order_[static_cast<size_t>(i)];
        node.box.Encapsulate(triangles_[static_cast<size_t>(tri)].box);
        centre.Encapsulate(centroids[static_cast<size_t>(tri)]);
    }
    if (count <= kLeafSize || depth >= kMaxDepth) {
        node.first = first;
        node.count = count;
        nodes_[static_cast<size_t>(nodeIndex)] = node;
        return;
    }
    const Vec3 size = centre.Size();
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    const int half = count / 2;
    const auto begin = order_.begin() + first;
    // Only the split matters, so a partial sort is enough. The halves are cut by count, not by
    // position, so even triangles with identical centroids divide evenly and the recursion ends.
    std::nth_element(begin, begin + half, begin + count, [&](int p, int q) {
        return Axis(centroids[static_cast<size_t>(p)], axis) < Axis(centroids[static_cast<size_t>(q)], axis);
    });
    // Both children are added together before either is built, because the right one is always
    // looked up as first + 1.
    const int left = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    nodes_.push_back({});
    node.first = left;
    // Zero marks an inner node. A leaf never has it: the root is built only for count > 0, and a
    // split leaves at least two triangles on each side.
    node.count = 0;
    nodes_[static_cast<size_t>(nodeIndex)] = node;
    Build(left, first, half, centroids, depth + 1);
    Build(left + 1, first + half, count - half, centroids, depth + 1);
}

const Bounds& MeshBvh::bounds() const {
    return nodes_.front().box;
}

bool MeshBvh::Raycast(Vec3 origin, Vec3 dir, float maxT, bool hitBackFaces, RayHit& hit) const {
    if (triangles_.empty()) return false;
    float best = maxT;
    bool found = false;
    int stack[2 * kMaxDepth + 4];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[static_cast<size_t>(stack[--top])];
        float tEnter;
        // best is the nearest hit so far, so boxes beyond it are dropped even if they were pushed
        // before that hit was found.
        if (!node.box.IntersectSegment(origin, dir, 0, best, tEnter)) continue;
        if (node.count == 0) {
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            const int index = order_[static_cast<size_t>(i)];
            const Tri& tri = triangles_[static_cast<size_t>(index)];
            // Moller-Trumbore; the sign of det tells the side the ray comes from.
            const Vec3 p = Vec3::Cross(dir, tri.e2);
            const float det = Vec3::Dot(tri.e1, p);
            // Front faces are wound clockwise, so a ray meeting one has det > 0 here.
            if (hitBackFaces ? std::fabs(det) < 1e-12f : det < 1e-12f) continue;
            const float invDet = 1.0f / det;
            const Vec3 s = origin - tri.a;
            // u and v are the weights of the corners at e1 and e2. A negative one, or a sum above
            // 1, puts the point outside the triangle.
            const float u = Vec3::Dot(s, p) * invDet;
            if (u < 0 || u > 1) continue;
            const Vec3 q = Vec3::Cross(s, tri.e1);
            const float v = Vec3::Dot(dir, q) * invDet;
            if (v < 0 || u + v > 1) continue;
            const float t = Vec3::Dot(tri.e2, q) * invDet;
            if (t < 0 || t > best) continue;
            // On an edge shared by triangles 3 and 7 both can give the same t; 3 is reported
            // whichever leaf comes up first, so the result does not depend on the tree's shape.
            if (found && t == best && index > hit.triangle) continue;  // ties go to the lower index
            best = t;
            hit = {t, index, u, v};
            found = true;
        }
    }
    return found;
}

void MeshBvh::Query(const Bounds& box, const std::function<void(int)>& visit) const {
    if (triangles_.empty()) return;
    int stack[2 * kMaxDepth + 4];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[static_cast<size_t>(stack[--top])];
        if (!node.box.Intersects(box)) continue;
        if (node.count == 0) {
            // The right child goes in first so that the left is popped first, and triangles are
            // visited in the order of order_.
            stack[top++] = node.first + 1;
            stack[top++] = node.first;
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            const int index = order_[static_cast<size_t>(i)];
            if (triangles_[static_cast<size_t>(index)].box.Intersects(box)) visit(index);
        }
    }
}

// Appends to out without clearing it, so a caller can gather several spheres, though a triangle
// near two of them is then listed twice.
void MeshBvh::QuerySphere(Vec3 center, float radius, std::vector<int>& out) const {
    const Bounds box = Bounds::FromCenterSize(center, Vec3::One() * (2 * radius));
    Query(box, [&](int index) {
        const Tri& tri = triangles_[static_cast<size_t>(index)];
        const Vec3 n = Vec3::Cross(tri.e1, tri.e2);
        const float len = n.Magnitude();
        // n is not unit length, so the radius is scaled by len instead. A triangle with no area
        // has no plane to test and is kept.
        if (len > 0 && std::fabs(Vec3::Dot(center - tri.a, n)) > radius * len) return;
        out.push_back(index);
    });
}

void MeshBvh::Sweep(Vec3 origin, Vec3 dir, Vec3 halfExtents, float maxT,
                    const std::function<float(int, float)>& visit) const {
    if (triangles_.empty()) return;
    float best = maxT;
    int stack[2 * kMaxDepth + 4];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = nodes_[static_cast<size_t>(stack[--top])];
        // Growing the node by the moving box's half-extents lets the box be treated as a point
        // moving along the segment.
        Bounds grown = node.box;
        grown.Expand(halfExtents);
        float tEnter;
        if (!grown.IntersectSegment(origin, dir, 0, best, tEnter)) continue;
        if (node.count == 0) {
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            const int index = order_[static_cast<size_t>(i)];
            Bounds box = triangles_[static_cast<size_t>(index)].box;
            box.Expand(halfExtents);
            // The visitor's answer replaces best as it is, so on a miss it must return the bound
            // it was given; a larger value would widen the search again.
            if (box.IntersectSegment(origin, dir, 0, best, tEnter)) best = visit(index, best);
        }
    }
}

}  // namespace engine
