/*
 * Merges the child meshes of an object into one mesh with one material as soon as the component
 * wakes. Awake first collects the usable parts, then sizes a grid of equal cells, and then goes
 * through the parts once, drawing each look into its cell and moving its vertices and uv to match.
 * Only when mesh and material are complete are the parts hidden and the results put on the root.
 * Without usable parts the object is left as it was.
 */
#include "workshop/MeshCombiner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Borrowed pointers: the part's own filter and renderer keep the mesh and material alive, so parts
// are hidden and not destroyed.
struct Part {
    engine::GameObject* object;
    const engine::Mesh* mesh;
    const engine::Material* material;
};

// A part's look in its cell of the atlas: its texture (white without one) scaled to the cell, tinted by
// its colour.
void DrawCell(engine::Texture2D& atlas, engine::RectInt cell, const engine::Material& material) {
    const engine::TexturePtr texture = material.mainTexture();
    if (texture && !texture->Empty())
        atlas.Blit(*texture, cell);
    else
        atlas.Fill(cell, engine::Color32{255, 255, 255, 255});
    const engine::Color tint = material.color();
    // The tint is baked into the pixels because the combined material is shared by all parts and
    // cannot carry a colour for each.
    for (int y = cell.y; y < cell.y + cell.height; ++y)
        for (int x = cell.x; x < cell.x + cell.width; ++x) {
            const engine::Color c = atlas.GetPixel(x, y);
            atlas.SetPixel(x, y, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
}

}  // namespace

void MeshCombiner::Awake() {
    engine::GameObject& root = gameObject();
    std::vector<Part> parts;
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::MeshFilter* filter = renderer->meshFilter();
        const engine::MaterialPtr material = renderer->sharedMaterial();
        // The root is skipped because its own filter and renderer receive the result below.
        if (&renderer->gameObject() == &root || !filter || !filter->sharedMesh() || !material) continue;
        parts.push_back({&renderer->gameObject(), filter->sharedMesh().get(), material.get()});
    }
    if (parts.empty()) return;

    // The grid of cells, and a cell as large as the largest part texture.
    const int count = static_cast<int>(parts.size());
    // The grid is as square as the count allows: 5 parts give 3 columns, as the root of 5 is
    // rounded up, and (5 + 2) / 3 = 2 rows, with one cell left over.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    // Starting from 1 keeps the atlas from being empty when no part has a texture; each cell is
    // then a single tinted white pixel.
    int cellWidth = 1, cellHeight = 1;
    for (const Part& part : parts)
        if (const engine::TexturePtr texture = part.material->mainTexture()) {
            cellWidth = std::max(cellWidth, texture->Width());
            cellHeight = std::max(cellHeight, texture->Height());
        }
    auto atlas = std::make_shared<engine::Texture2D>(columns * cellWidth, rows * cellHeight);
    atlas->SetName(root.name() + " (combined)");

    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec2> uv;
    std::vector<int> triangles;
    const engine::Matrix4x4 toRoot = engine::LocalToWorldMatrix(root.transform()).Inverse();
    for (int i = 0; i < count; ++i) {
        const Part& part = parts[static_cast<size_t>(i)];
        const int column = i % columns, row = i / columns;
        DrawCell(*atlas, {column * cellWidth, row * cellHeight, cellWidth, cellHeight}, *part.material);
        // Part space goes to world space and from there into the root's space, so the parts keep
        // their places when drawn with the root's transform.
        const engine::Matrix4x4 toCombined = toRoot * engine::LocalToWorldMatrix(part.object->transform());
        // Triangle indices count from the part's own first vertex, so they are shifted by the
        // vertices already added: after a part with 24 vertices, index 0 becomes 24.
        const int first = static_cast<int>(vertices.size());
        const auto partUv = part.mesh->uv();
        for (size_t v = 0; v < part.mesh->vertices().size(); ++v) {
            vertices.push_back(toCombined.MultiplyPoint3x4(part.mesh->vertices()[v]));
            // A vertex without uv gets the corner of its cell, which keeps uv and vertices equal
            // in number.
            const engine::Vec2 t = v < partUv.size() ? partUv[v] : engine::Vec2{};
            // In a 3 x 2 grid, part 4 has column 1 and row 1, so its uv (0.5, 0.5) becomes (1.5 /
            // 3, 1.5 / 2) = (0.5, 0.75). Values from 0 to 1 stay inside the part's cell.
            uv.push_back({(static_cast<float>(column) + t.x) / static_cast<float>(columns),
                          (static_cast<float>(row) + t.y) / static_cast<float>(rows)});
        }
        for (const int index : part.mesh->triangles()) triangles.push_back(first + index);
    }
    auto mesh = std::make_shared<engine::Mesh>(root.name() + " (combined)");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    // The parts' normals are not copied, so lighting needs them computed from the merged
    // triangles.
    mesh->RecalculateNormals();

    auto material = std::make_shared<engine::Material>(root.name() + " (combined)");
    material->SetMainTexture(atlas);
    // One material has one shading and cull mode, so the first part's settings apply to the whole
    // mesh.
    material->shading = parts.front().material->shading;
    material->cull = parts.front().material->cull;

    for (const Part& part : parts) part.object->SetActive(false);
    if (auto* filter = root.GetComponent<engine::MeshFilter>())
        filter->SetSharedMesh(mesh);
    else
        root.AddComponent<engine::MeshFilter>(mesh);
    if (auto* renderer = root.GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(material);
    else
        root.AddComponent<engine::MeshRenderer>(material);
    if (auto* collider = root.GetComponent<engine::MeshCollider>())
        collider->SetSharedMesh(mesh);
    else
        root.AddComponent<engine::MeshCollider>(mesh);
}
