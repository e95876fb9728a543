/*
 * Times software rendering of a textured model into an off-screen target, and ray and box queries
 * against an uneven mesh. Each benchmark builds its scene before its timing loop, so building
 * meshes, textures and objects stays out of the figures. The scene structs hold the world as a
 * member and fill it in their constructors; the loops then repeat one render or one query on a
 * scene that no longer changes. Random heights and rays come from fixed seeds, which keeps the
 * work alike between runs.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/image/RenderTexture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

using namespace engine;

namespace {

// A 1024 x 1024 part texture with some structure, as painted parts have.
TexturePtr PartTexture(std::uint8_t tone) {
    auto texture = std::make_shared<Texture2D>(1024, 1024);
    // Red steps in blocks of 16 x 16 texels, green in bands 8 rows high, and blue is flat. A tone
    // of 120 gives red 120 to 151, green 60 to 75 and blue 120. A tone above 224 would wrap red
    // round past 255 in the cast.
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            texture->SetPixel32(x, y,
                                {static_cast<std::uint8_t>(tone + ((x >> 4) ^ (y >> 4)) % 32),
                                 static_cast<std::uint8_t>(tone / 2 + (y >> 3) % 16), tone, 255});
    return texture;
}

GameObject& Part(const char* name, MeshPtr mesh, TexturePtr texture, Transform* parent, Vec3 position,
                 Vec3 euler) {
    auto& object = GameObject::Create(name, parent);
    // Position and angles are relative to the parent, so a turn of the parent carries the part
    // with it.
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(euler);
    object.AddComponent<MeshFilter>(std::move(mesh));
    auto material = std::make_shared<Material>(name);
    material->SetMainTexture(std::move(texture));
    material->shading = Shading::Lit;
    object.AddComponent<MeshRenderer>(std::move(material));
    object.AddComponent<MeshCollider>();
    return object;
}

// A gun-like model: a body, a slide, a grip and a magazine as boxes, a barrel, a muzzle and a scope as
// finely divided cylinders, a rail as a divided plane. About 3,000 triangles, most of the view filled.
struct GunScene {
    // Declared first so that it is constructed before the constructor body creates objects.
    World world;
    Camera* camera = nullptr;
    int triangles = 0;

    GunScene() {
        auto& gun = GameObject::Create("Gun");
        gun.transform().SetEulerAngles({0, -25, 0});
        // Eight parts share these three textures through their shared pointers, each part with a
        // material of its own.
        const TexturePtr body = PartTexture(120), metal = PartTexture(60), grip = PartTexture(30);
        Part("Body", MeshPrimitives::Box({3, 0.8f, 0.5f}), body, &gun.transform(), {0, 0, 0}, {});
        Part("Slide", MeshPrimitives::Box({3.2f, 0.4f, 0.45f}), metal, &gun.transform(), {0.1f, 0.6f, 0}, {});
        Part("Grip", MeshPrimitives::Box({0.7f, 1.8f, 0.45f}), grip, &gun.transform(), {-1.0f, -1.1f, 0},
             {0, 0, -12});
        Part("Magazine", MeshPrimitives::Box({0.5f, 1.4f, 0.35f}), metal, &gun.transform(), {-0.9f, -1.5f, 0},
             {0, 0, -12});
        // The quarter turn about z lays the cylinder along the gun's length.
        Part("Barrel", MeshPrimitives::Cylinder(0.16f, 2.4f, 160), metal, &gun.transform(), {2.4f, 0.6f, 0},
             {0, 0, 90});
        Part("Muzzle", MeshPrimitives::Cylinder(0.24f, 0.5f, 160), metal, &gun.transform(), {3.7f, 0.6f, 0},
             {0, 0, 90});
        Part("Scope", MeshPrimitives::Cylinder(0.22f, 1.8f, 160), body, &gun.transform(), {0.3f, 1.2f, 0},
             {0, 0, 90});
        // The slide's top face is at 0.6 + 0.4 / 2 = 0.8, so 0.81 keeps the rail just above it
        // instead of in the same plane.
        Part("Rail", MeshPrimitives::Plane(3.0f, 0.3f, 48, 6), metal, &gun.transform(), {0.1f, 0.81f, 0}, {});
        for (MeshFilter* f : gun.GetComponentsInChildren<MeshFilter>())
            triangles += f->sharedMesh()->triangleCount();

        auto& cam = GameObject::Create("Camera");
        cam.transform().SetPosition({0.5f, 0.2f, -6.5f});
        camera = &cam.AddComponent<Camera>();
        // At a distance of 6.5 an angle of 50 degrees spans 2 * 6.5 * tan(25) = about 6.1 units, a
        // little more than the gun's length.
        camera->fieldOfView = 50;
        camera->SetTargetTexture(std::make_shared<RenderTexture>(1024, 1024, 32));
    }
};

void BM_RenderGunScene1024(benchmark::State& state) {
    GunScene scene;
    for (auto _ : state) {
        scene.camera->Render();
        benchmark::DoNotOptimize(scene.camera->targetTexture()->ColorBuffer().Pixels().data());
    }
    // Read after the loop, these describe the last frame alone; they stand for the others because
    // nothing in the scene moves.
    const RasterStats& stats = scene.camera->lastRenderStats();
    state.counters["triangles"] = static_cast<double>(scene.triangles);
    state.counters["drawn"] = static_cast<double>(stats.trianglesDrawn);
    state.counters["pixels"] = static_cast<double>(stats.pixelsWritten);
    state.counters["visited"] = static_cast<double>(stats.pixelsVisited);
}
BENCHMARK(BM_RenderGunScene1024)->Unit(benchmark::kMillisecond);

// A bumpy sheet of 3,200 triangles.
MeshPtr BumpyMesh() {
    auto mesh = MeshPrimitives::Plane(4, 4, 40, 40);
    std::vector<Vec3> vertices(mesh->vertices().begin(), mesh->vertices().end());
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> bump(-0.2f, 0.2f);
    // Only the height changes, so the sheet keeps its grid in x and z and cannot fold over itself.
    // Heights stay within 0.2 + 0.5 = 0.7 of zero.
    for (Vec3& v : vertices) v.y = bump(rng) + std::sin(v.x * 2) * 0.5f;
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

struct RayScene {
    World world;
    std::vector<Ray> rays;

    RayScene() {
        auto& sheet = GameObject::Create("Sheet");
        sheet.AddComponent<MeshFilter>(BumpyMesh());
        sheet.AddComponent<MeshCollider>();
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> spread(-1.9f, 1.9f);
        // Rays start at height 5 and drift up to 0.19 in x per unit of fall. One starting at x =
        // 1.9 can reach 1.9 + 5 * 0.19 = 2.85 at height 0, beyond the sheet's edge at 2, so some
        // rays may miss.
        for (int i = 0; i < 1024; ++i)
            rays.emplace_back(Vec3{spread(rng), 5, spread(rng)}, Vec3{spread(rng) * 0.1f, -1, 0});
        RaycastHit warm;
        Physics::Raycast(rays.front(), warm);  // builds the tree once, as the first frame does
    }
};

void BM_RaycastMesh3200(benchmark::State& state) {
    RayScene scene;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        // The mask wraps the index, 1024 back to 0, and works because the number of rays is a
        // power of two; a different count needs a different wrap.
        hits += Physics::Raycast(scene.rays[i++ & 1023], hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastMesh3200);

// The painting scene's hit test: a small box swept from the camera along the pointer's ray.
void BM_BoxCastMesh3200(benchmark::State& state) {
    RayScene scene;
    size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = scene.rays[i++ & 1023];
        // The list of hits is built anew on each pass, so its cost is part of the time.
        auto hits = Physics::BoxCastAll(ray.origin, {0.15f, 0.15f, 0.15f}, ray.direction);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_BoxCastMesh3200);

}  // namespace
