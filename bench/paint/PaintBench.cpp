#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/Paired.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/paint/BrushFootprint.h"
#include "platform/paint/PaintCheckpoint.h"
#include "platform/paint/PaintDecal.h"
#include "platform/paint/PaintReplace.h"
#include "platform/paint/PaintSphere.h"
#include "platform/paint/PaintableTexture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Screen.h"

using namespace engine;

namespace {

constexpr int kSide = 1024;
// A brush whose disc covers 5% of a unit quad's texture: pi r^2 = 0.05.
const float kFivePercentRadius = std::sqrt(0.05f / kPi);

TexturePtr PartTexture(std::uint8_t tone) {
    auto texture = std::make_shared<Texture2D>(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            texture->SetPixel32(x, y,
                                {static_cast<std::uint8_t>(tone + ((x >> 4) ^ (y >> 4)) % 32),
                                 static_cast<std::uint8_t>(tone / 2 + (y >> 3) % 16), tone, 255});
    return texture;
}

PaintableTexture& Part(const char* name, MeshPtr mesh, Vec3 position = {}, Vec3 euler = {}) {
    auto& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    object.AddComponent<MeshFilter>(std::move(mesh));
    auto material = std::make_shared<Material>(name);
    material->SetMainTexture(PartTexture(120));
    object.AddComponent<MeshRenderer>(std::move(material));
    object.AddComponent<MeshCollider>();
    auto& part = object.AddComponent<PaintableTexture>();
    part.Activate();
    return part;
}

// A main camera 3 units in front of the origin, looking at it.
struct Scene {
    World world;
    Camera* camera = nullptr;
    Scene() {
        Screen::SetResolution(1080, 1920);
        auto& object = GameObject::Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        object.transform().SetPosition({0, 0, -3});
        camera = &object.AddComponent<Camera>();
    }
    Vec2 ScreenOf(Vec3 p) const {
        const Vec3 s = camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
};

template <class Tool>
Tool& MakeTool() {
    return GameObject::Create("Tool").AddComponent<Tool>();
}

// The baseline of a dab: a scalar loop over the disc's texels in texture space, with the sphere's
// falloff and blend, on a texture of the part's size.
void BareDab(Texture2D& texture, Vec2 centre, float radius, float hardness, float opacity, Color color) {
    const Color32 color32 = Color32::FromColor({color.r, color.g, color.b, 1});
    const int x0 = std::max(0, static_cast<int>(centre.x - radius)),
              x1 = std::min(texture.Width() - 1, static_cast<int>(centre.x + radius));
    const int y0 = std::max(0, static_cast<int>(centre.y - radius)),
              y1 = std::min(texture.Height() - 1, static_cast<int>(centre.y + radius));
    Color32* pixels = texture.Pixels().data();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre.x,
                        dy = static_cast<float>(y) + 0.5f - centre.y;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d > 1) continue;
            const float s = d <= hardness ? 1 : (1 - d) / (1 - hardness);
            Color32& texel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.Width()) +
                                    static_cast<std::size_t>(x)];
            texel = BlendOver(texel, color, color32, opacity * s);
        }
}

// One stroke step that lays one dab (the stroke's first) on a 1024 x 1024 part: the ray, the parts in
// reach, the triangles under the brush and every texel of the disc; beside the bare dab of the same
// disc. Counters: "project" and "baseline" in microseconds a dab, "ratio" the first over the second.
void BM_SphereStrokeStep(benchmark::State& state) {
    Scene scene;
    Part("Body", MeshPrimitives::Quad(1, 1));
    auto& sphere = MakeTool<PaintSphere>();
    sphere.radius = kFivePercentRadius;
    sphere.hardness = 0.5f;
    sphere.opacity = 0.5f;
    sphere.color = {0.9f, 0.2f, 0.1f, 1};
    const Vec2 points[2] = {scene.ScreenOf({-0.05f, 0.02f, 0}), scene.ScreenOf({0.05f, -0.02f, 0})};
    const Vec2 texels[2] = {{(0.5f - 0.05f) * kSide, (0.5f + 0.02f) * kSide},
                            {(0.5f + 0.05f) * kSide, (0.5f - 0.02f) * kSide}};
    TexturePtr bare = PartTexture(120);
    int i = 0;
    gunsim_bench::Paired paired(state, 1e-3);
    for (auto _ : state) {
        i ^= 1;
        paired.Project([&] {
            benchmark::DoNotOptimize(sphere.StrokeTo(points[i]));
            sphere.EndStroke();
        });
        paired.Baseline([&] {
            BareDab(*bare, texels[i], sphere.radius * kSide, sphere.hardness, sphere.opacity, sphere.color);
        });
        benchmark::ClobberMemory();
    }
    state.counters["texels"] = kPi * sphere.radius * sphere.radius * kSide * kSide;
}
BENCHMARK(BM_SphereStrokeStep)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The same brush on a finely divided part (32,768 triangles): the cost stays with the brush.
void BM_SphereStrokeStepFineMesh(benchmark::State& state) {
    Scene scene;
    Part("Body", MeshPrimitives::Plane(1, 1, 128, 128), {}, {-90, 0, 0});
    auto& sphere = MakeTool<PaintSphere>();
    sphere.radius = kFivePercentRadius;
    sphere.opacity = 0.5f;
    const Vec2 points[2] = {scene.ScreenOf({-0.05f, 0.02f, 0}), scene.ScreenOf({0.05f, -0.02f, 0})};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sphere.StrokeTo(points[i ^= 1]));
        sphere.EndStroke();
    }
}
BENCHMARK(BM_SphereStrokeStepFineMesh)->Unit(benchmark::kMicrosecond);

// A drag step of one brush radius per frame: four overlapping dabs at the default spacing.
void BM_SphereDragStep(benchmark::State& state) {
    Scene scene;
    Part("Body", MeshPrimitives::Quad(1, 1));
    auto& sphere = MakeTool<PaintSphere>();
    sphere.radius = kFivePercentRadius;
    sphere.opacity = 0.5f;
    const float r = sphere.radius;
    const Vec2 points[2] = {scene.ScreenOf({-r / 2, 0, 0}), scene.ScreenOf({r / 2, 0, 0})};
    sphere.StrokeTo(points[0]);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sphere.StrokeTo(points[i ^= 1]));
}
BENCHMARK(BM_SphereDragStep)->Unit(benchmark::kMicrosecond);

// A 256 x 256 sticker stamped at a quarter of the part's width (about 6% of its texture), bilinear.
void BM_DecalStamp(benchmark::State& state) {
    Scene scene;
    Part("Body", MeshPrimitives::Quad(1, 1));
    auto& decal = MakeTool<PaintDecal>();
    decal.texture = PartTexture(30);
    decal.texture->Reinitialize(256, 256, {200, 40, 40, 200});
    decal.size = 0.25f;
    decal.angle = 30;
    const Vec2 points[2] = {scene.ScreenOf({-0.05f, 0.02f, 0}), scene.ScreenOf({0.05f, -0.02f, 0})};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decal.StrokeTo(points[i ^= 1]));
        decal.EndStroke();
    }
}
BENCHMARK(BM_DecalStamp)->Unit(benchmark::kMicrosecond);

void BM_ReplaceStrokeStep(benchmark::State& state) {
    Scene scene;
    Part("Body", MeshPrimitives::Quad(1, 1));
    auto& replace = MakeTool<PaintReplace>();
    replace.radius = kFivePercentRadius;
    replace.tolerance = 0.1f;
    const Vec2 points[2] = {scene.ScreenOf({-0.05f, 0.02f, 0}), scene.ScreenOf({0.05f, -0.02f, 0})};
    int i = 0;
    for (auto _ : state) {
        replace.color = i ? Color{0.2f, 0.4f, 0.6f, 1} : Color{0.6f, 0.4f, 0.2f, 1};
        benchmark::DoNotOptimize(replace.StrokeTo(points[i ^= 1]));
        replace.EndStroke();
    }
}
BENCHMARK(BM_ReplaceStrokeStep)->Unit(benchmark::kMicrosecond);

// A five-part skin of 1024 x 1024 parts (20 MiB of pixels).
struct Skin {
    Scene scene;
    std::vector<PaintableTexture*> parts;
    Skin() {
        for (const char* name : {"Slide", "Frame", "Grip", "Barrel", "Magazine"})
            parts.push_back(&Part(name, MeshPrimitives::Box({1, 1, 1})));
    }
};

void BM_CheckpointRecordFiveParts(benchmark::State& state) {
    Skin skin;
    PaintCheckpoint checkpoint;
    for (auto _ : state) {
        checkpoint.Record(skin.parts);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(checkpoint.ByteSize()));
}
BENCHMARK(BM_CheckpointRecordFiveParts)->Unit(benchmark::kMillisecond);

// The first checkpoint of a session allocates its copies.
void BM_CheckpointFirstRecordFiveParts(benchmark::State& state) {
    Skin skin;
    for (auto _ : state) {
        PaintCheckpoint checkpoint;
        checkpoint.Record(skin.parts);
        benchmark::DoNotOptimize(checkpoint.ByteSize());
    }
}
BENCHMARK(BM_CheckpointFirstRecordFiveParts)->Unit(benchmark::kMillisecond);

void BM_CheckpointRestoreFiveParts(benchmark::State& state) {
    Skin skin;
    PaintCheckpoint checkpoint;
    checkpoint.Record(skin.parts);
    for (auto _ : state) {
        benchmark::DoNotOptimize(checkpoint.Restore());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(checkpoint.ByteSize()));
}
BENCHMARK(BM_CheckpointRestoreFiveParts)->Unit(benchmark::kMillisecond);

}  // namespace
